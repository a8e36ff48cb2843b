#include "engine/core/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>

using engine::BackgroundJobs;
using engine::JobBatch;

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
