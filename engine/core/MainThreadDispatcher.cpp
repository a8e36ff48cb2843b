/*
 * Collects actions from any thread under a mutex and runs them in posting order on whichever
 * thread calls Drain.
 */
#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Log.h"

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  static MainThreadDispatcher instance;
  return instance;
}

void MainThreadDispatcher::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue and releasing the lock first lets an action call Post without
    // deadlock.
    batch.swap(queue_);
  }
  for (auto& action : batch) {
    // One action throwing a std::exception is logged and the rest still run.
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("dispatcher: posted action threw: ") + e.what());
    }
  }
}

size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MainThreadDispatcher::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

}  // namespace engine
