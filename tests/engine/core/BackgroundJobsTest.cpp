#include "engine/core/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "support/LogCapture.h"

using engine::BackgroundJobs;
using engine::JobBatch;
using engine::MainThreadDispatcher;

// Results come back through their futures; a job that throws hands its error to its own future
// and the worker carries on with the next job.
TEST(BackgroundJobs, HandsBackResultsAndErrorsThroughTheFuturesAndKeepsWorking) {
  BackgroundJobs jobs(1);
  auto failing = jobs.Submit([]() -> int { throw std::runtime_error("broken file"); });
  auto sum = jobs.Submit([] { return 40 + 2; });
  auto text = jobs.Submit([] { return std::string("decoded"); });
  EXPECT_THROW(failing.get(), std::runtime_error);
  EXPECT_EQ(sum.get(), 42);
  EXPECT_EQ(text.get(), "decoded");
}

// Asking never blocks: a batch with a job still running is not ready. A waiting pool answers
// only once the job is done, so the caller's frame does not depend on the worker's speed.
TEST(BackgroundJobs, AskingSeesAJobStillRunningWaitingWaitsForIt) {
  BackgroundJobs jobs(2);
  EXPECT_TRUE(jobs.waitsForResults());
  jobs.SetWaitForResults(false);
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  JobBatch batch;
  auto quick = jobs.Submit([] { return 1; });
  auto slow = jobs.Submit([gate] {
    gate.wait();
    return 2;
  });
  batch.Add(quick);
  batch.Add(slow);
  quick.wait();
  EXPECT_FALSE(batch.Ready(jobs));
  EXPECT_FALSE(jobs.Ready(slow));
  EXPECT_EQ(batch.size(), 1u) << "the finished job is not asked about again";

  open.set_value();
  jobs.SetWaitForResults(true);
  EXPECT_TRUE(batch.Ready(jobs));
  EXPECT_EQ(slow.get(), 2);
  EXPECT_TRUE(JobBatch().Ready(jobs)) << "nothing to wait for";
}

TEST(BackgroundJobs, OneWorkerRunsJobsInOrderOffTheCallingThreadAndWaitIdleSeesThemAllDone) {
  BackgroundJobs jobs(1);
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex m;
  std::vector<int> order;
  std::atomic<bool> offCaller{true};
  for (int i = 0; i < 50; ++i)
    jobs.Run([&, i] {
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
  BackgroundJobs jobs(1);
  std::atomic<int> ran{0};
  jobs.Run([] { throw std::runtime_error("disk on fire"); });
  jobs.Run([] { throw 7; });
  jobs.Run([&] { ++ran; });
  jobs.WaitIdle();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(logged.Contains("disk on fire")) << logged.Text();
  EXPECT_EQ(logged.Count("background job threw"), 2) << logged.Text();
}

// A run that ends with work queued (a save) still does it: nothing handed off is lost.
TEST(BackgroundJobs, GoingAwayFinishesQueuedJobsFirst) {
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  std::atomic<int> ran{0};
  auto jobs = std::make_unique<BackgroundJobs>(1);
  jobs->Run([gate] { gate.wait(); });
  for (int i = 0; i < 5; ++i) jobs->Run([&] { ++ran; });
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
  BackgroundJobs jobs(1);
  std::vector<int> landed;
  for (int i = 0; i < 3; ++i) jobs.Run([&, i] { dispatcher.Post([&, i] { landed.push_back(i); }); });
  jobs.WaitIdle();
  dispatcher.Drain();
  EXPECT_EQ(landed, (std::vector<int>{0, 1, 2}));
}
