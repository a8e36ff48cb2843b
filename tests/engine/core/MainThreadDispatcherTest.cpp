/*
 * Shows that an action posted from another thread waits for Drain, and that one posted by a
 * running action waits for the Drain after it.
 */
#include "engine/core/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace engine;

TEST(Dispatcher, RunsPostedActionsOnDrainAndDefersThoseQueuedDuringIt) {
  auto& d = MainThreadDispatcher::Instance();
  d.Clear();
  std::vector<int> order;
  std::thread([&] {
    d.Post([&] {
      order.push_back(1);
      d.Post([&] { order.push_back(2); });
    });
  }).join();
  d.Drain();
  EXPECT_EQ(order, (std::vector<int>{1}));
  d.Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
