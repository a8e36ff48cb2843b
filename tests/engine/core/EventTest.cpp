/*
 * Pins down what an Event allows while it is being raised: a handler may remove itself or a later
 * one, and another thread may add and remove handlers meanwhile.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Event.h"

using namespace engine;

TEST(Event, EmptyEventRaisesAndHandlersMayRemoveThemselvesOrOthers) {
  Event<int> ev;
  ev.Invoke(1);  // no handlers: nothing happens
  std::vector<std::string> calls;
  // Both handles are captured by reference, so the first handler sees the value second gets after
  // that handler was added.
  EventHandle second = 0;
  EventHandle first = ev.Add([&](int) {
    calls.push_back("first");
    ev.Remove(first);
    ev.Remove(second);  // removed before its turn in this raise: not called
  });
  second = ev.Add([&](int) { calls.push_back("second"); });
  ev.Add([&](int v) { calls.push_back("third" + std::to_string(v)); });
  ev.Invoke(7);
  ev.Invoke(8);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third7", "third8"}));
}

TEST(Event, OwnerRemovalDropsAllItsHandlers) {
  Event<> ev;
  int owner = 0, n = 0;
  ev.Add([&] { ++n; }, &owner);
  ev.Add([&] { ++n; }, &owner);
  // Added without an owner, so RemoveOwner leaves it: n ends at 10, not 12.
  ev.Add([&] { n += 10; });
  EXPECT_TRUE(ev.RemoveOwner(&owner));
  ev.Invoke();
  EXPECT_EQ(n, 10);
}

TEST(Event, ConcurrentAddRemoveWhileRaising) {
  Event<> ev;
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  std::thread t([&] {
    while (!stop) {
      auto h = ev.Add([&] { ++calls; });
      ev.Remove(h);
    }
  });
  for (int i = 0; i < 20000; ++i) ev.Invoke();
  stop = true;
  t.join();
  EXPECT_EQ(ev.Count(), 0u);
}
