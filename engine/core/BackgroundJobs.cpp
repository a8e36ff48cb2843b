#include "engine/core/BackgroundJobs.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace engine {
namespace {
struct WorkerExit {
  std::mutex mutex;
  std::vector<void (*)()> cleanups;
};
// Never destroyed: a worker may end while the process exits.
WorkerExit& Exits() {
  static WorkerExit* exits = new WorkerExit;
  return *exits;
}
}  // namespace

void BackgroundJobs::AtWorkerExit(void (*cleanup)()) {
  if (!cleanup) return;
  WorkerExit& e = Exits();
  std::lock_guard lock(e.mutex);
  if (std::find(e.cleanups.begin(), e.cleanups.end(), cleanup) == e.cleanups.end()) e.cleanups.push_back(cleanup);
}

BackgroundJobs::BackgroundJobs(int workers) : workerCount_(std::max(1, workers)) {}

BackgroundJobs::~BackgroundJobs() {
  {
    std::lock_guard lock(mutex_);
    // Queued jobs still run: a worker goes only once the queue is empty.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

BackgroundJobs& BackgroundJobs::Current() { return RunContext::Current().get<BackgroundJobs>(); }

void BackgroundJobs::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(job));
    if (workers_.size() < static_cast<size_t>(workerCount_) && workers_.size() < queue_.size() + running_)
      workers_.emplace_back([this] { Work(); });
  }
  wake_.notify_one();
}

void BackgroundJobs::Run(std::function<void()> job) {
  if (job) Post(std::move(job));
}

void BackgroundJobs::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void BackgroundJobs::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) break;
      job = std::move(queue_.front());
      queue_.pop_front();
      ++running_;
    }
    // A packaged task keeps its own exception for whoever asks; anything else is logged here.
    try {
      job();
    } catch (const std::exception& e) {
      Log::Error(std::string("background job threw: ") + e.what());
    } catch (...) {
      Log::Error("background job threw something that is not an exception");
    }
    job = nullptr;  // what it captured goes before the job counts as done
    std::lock_guard lock(mutex_);
    --running_;
    if (queue_.empty() && running_ == 0) idle_.notify_all();
  }
  std::vector<void (*)()> cleanups;
  {
    std::lock_guard lock(Exits().mutex);
    cleanups = Exits().cleanups;
  }
  for (auto cleanup : cleanups) cleanup();
}

size_t BackgroundJobs::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + running_;
}

bool JobBatch::Ready(const BackgroundJobs& pool) {
  // Finished jobs are forgotten, so a poll each frame only asks about the rest.
  std::erase_if(jobs_, [&pool](const auto& ready) { return ready(pool); });
  return jobs_.empty();
}

}  // namespace engine
