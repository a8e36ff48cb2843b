// Thread-safe queue of actions that the main thread runs once per frame. Actions posted while a
// drain runs wait for the next frame.
#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadDispatcher {
 public:
  static MainThreadDispatcher& Instance();
  void Post(std::function<void()> action);
  // Runs what was queued before the call; called by the frame loop.
  void Drain();
  size_t Pending() const;
  void Clear();
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  void SetMainThread() { mainThread_ = std::this_thread::get_id(); }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace engine
