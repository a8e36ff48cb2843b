// Work handed off the main thread: jobs run on worker threads in the order they were submitted
// (with one worker, one after another). A job that needs the main thread again posts to the
// MainThreadDispatcher. Destroying the runner finishes every queued job before the workers join,
// so nothing handed off is dropped when a run ends.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundJobs {
 public:
  explicit BackgroundJobs(int workers = 1);
  ~BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  // The current run's runner (one worker, so jobs finish in the order they came).
  static BackgroundJobs& Current();

  // Workers start with the first job. A job that throws is logged and the rest go on.
  void Submit(std::function<void()> job);
  // Blocks until every job submitted before the call has finished.
  void WaitIdle();
  // Jobs queued or running.
  size_t Pending() const;

 private:
  void Work();

  const int workers_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
