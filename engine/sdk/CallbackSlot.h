// Callbacks an SDK stand-in object holds for the app.
#pragma once
#include <mutex>
#include <utility>

namespace engine::sdk {

// An SDK object's callbacks, which the app may detach while an SDK thread is calling them.
template <typename Callbacks>
class CallbackSlot {
 public:
  void Set(Callbacks callbacks) {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
  }
  void Clear() { Set(Callbacks{}); }
  Callbacks Get() const {
    std::lock_guard lock(mutex_);
    return callbacks_;
  }

 private:
  mutable std::mutex mutex_;
  Callbacks callbacks_;
};

}  // namespace engine::sdk
