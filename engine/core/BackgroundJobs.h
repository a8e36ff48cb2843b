// A small pool of worker threads for the run's slow, self-contained work (decoding images and
// sounds, encoding saved pictures): Submit hands back a future the main thread asks at a point of
// its choosing; Run hands off work that reports back through the MainThreadDispatcher. A run whose
// frames must not depend on thread timing (headless) makes that question wait for the answer, so a
// result is always taken at the same frame. The workers start on the first job and are joined when
// the run ends, after every queued job has run, so nothing handed off (a save) is lost.
// Waiting is the default, so tests and headless runs repeat exactly; a window asks instead.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class BackgroundJobs {
 public:
  static constexpr int kDefaultWorkers = 2;

  explicit BackgroundJobs(int workers = kDefaultWorkers);
  ~BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  // The current run's pool.
  static BackgroundJobs& Current();

  template <typename F>
  auto Submit(F fn) -> std::shared_future<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
    std::shared_future<R> result = task->get_future().share();
    Post([task] { (*task)(); });
    return result;
  }

  // Fire and forget: a job that throws is logged and the rest go on.
  void Run(std::function<void()> job);
  // Blocks until every job submitted before the call has finished.
  void WaitIdle();

  // Whether Ready() waits for the job instead of asking.
  void SetWaitForResults(bool wait) { waitForResults_ = wait; }
  bool waitsForResults() const { return waitForResults_; }

  // Whether `job` has its result (or failed, or was dropped); waits for it in a waiting run.
  template <typename T>
  bool Ready(const std::shared_future<T>& job) const {
    if (!job.valid()) return true;
    if (waitForResults_) {
      job.wait();
      return true;
    }
    return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  // Jobs queued or running.
  size_t Pending() const;

  // Run by every worker thread as it ends, in every pool: a module whose jobs call a C library
  // that keeps per-thread state registers its clean-up here once.
  static void AtWorkerExit(void (*cleanup)());

 private:
  void Post(std::function<void()> job);
  void Work();

  const int workerCount_;
  bool waitForResults_ = true;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// Work a switch waits for before it builds the next scene: any jobs, asked together.
class JobBatch {
 public:
  template <typename T>
  void Add(std::shared_future<T> job) {
    if (job.valid()) jobs_.push_back([job](const BackgroundJobs& pool) { return pool.Ready(job); });
  }
  // Whether every job has its result; in a waiting run this waits for all of them.
  bool Ready(const BackgroundJobs& pool);
  size_t size() const { return jobs_.size(); }
  bool empty() const { return jobs_.empty(); }

 private:
  std::vector<std::function<bool(const BackgroundJobs&)>> jobs_;
};

}  // namespace engine
