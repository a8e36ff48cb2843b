#include "engine/core/BackgroundJobs.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace engine {

BackgroundJobs::BackgroundJobs(int workers) : workers_(std::max(1, workers)) {}

BackgroundJobs::~BackgroundJobs() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

BackgroundJobs& BackgroundJobs::Current() { return RunContext::Current().get<BackgroundJobs>(); }

void BackgroundJobs::Submit(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (threads_.size() < static_cast<size_t>(workers_)) threads_.emplace_back([this] { Work(); });
  }
  wake_.notify_one();
}

void BackgroundJobs::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

size_t BackgroundJobs::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + running_;
}

void BackgroundJobs::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Queued jobs still run once stopping: the runner goes only when the queue is empty.
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      Log::Error(std::string("background job threw: ") + e.what());
    } catch (...) {
      Log::Error("background job threw something that is not an exception");
    }
    job = nullptr;  // what it captured goes before the job counts as done
    lock.lock();
    --running_;
    if (queue_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace engine
