#include "engine/core/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "support/LogCapture.h"

using namespace engine;

TEST(BackgroundJobs, OneWorkerRunsJobsInOrderOffTheCallingThreadAndWaitIdleSeesThemAllDone) {
  BackgroundJobs jobs;
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex m;
  std::vector<int> order;
  std::atomic<bool> offCaller{true};
  for (int i = 0; i < 50; ++i)
    jobs.Submit([&, i] {
      if (std::this_thread::get_id() == caller) offCaller = false;
      std::lock_guard lock(m);
      order.push_back(i);
    });
  jobs.WaitIdle();
  EXPECT_EQ(jobs.Pending(), 0u);
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_TRUE(offCaller);
}

TEST(BackgroundJobs, AThrowingJobIsLoggedAndTheRestStillRun) {
  test_support::LogCapture logged;
  BackgroundJobs jobs;
  std::atomic<int> ran{0};
  jobs.Submit([] { throw std::runtime_error("disk on fire"); });
  jobs.Submit([] { throw 7; });
  jobs.Submit([&] { ++ran; });
  jobs.WaitIdle();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(logged.Contains("disk on fire")) << logged.Text();
  EXPECT_EQ(logged.Count("background job threw"), 2) << logged.Text();
}

TEST(BackgroundJobs, GoingAwayFinishesQueuedJobsFirst) {
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  std::atomic<int> ran{0};
  auto jobs = std::make_unique<BackgroundJobs>();
  jobs->Submit([gate] { gate.wait(); });
  for (int i = 0; i < 5; ++i) jobs->Submit([&] { ++ran; });
  EXPECT_EQ(jobs->Pending(), 6u);
  std::thread opener([&] { open.set_value(); });
  jobs.reset();
  opener.join();
  EXPECT_EQ(ran, 5);
}

// A job's result reaches the main thread through the dispatcher; waiting for the jobs first makes
// the frame it lands in the next one, whatever the workers' timing.
TEST(BackgroundJobs, ResultsPostedToTheDispatcherLandOnTheNextDrain) {
  auto& dispatcher = MainThreadDispatcher::Instance();
  dispatcher.Clear();
  BackgroundJobs jobs;
  std::vector<int> landed;
  for (int i = 0; i < 3; ++i) jobs.Submit([&, i] { dispatcher.Post([&, i] { landed.push_back(i); }); });
  jobs.WaitIdle();
  dispatcher.Drain();
  EXPECT_EQ(landed, (std::vector<int>{0, 1, 2}));
}
