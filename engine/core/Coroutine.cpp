/*
 * Implements how coroutines suspend, nest, fail and get destroyed. An await only records in the
 * promise what is being waited for; resuming is left to whoever drives the handle.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

static void DestroyChain(Coroutine::Handle h) {
  while (h) {
    // The link lives in the frame, so it must be read before destroy() frees it.
    Coroutine::Handle child = h.promise().child;
    h.promise().child = {};
    h.destroy();
    h = child;
  }
}

void Coroutine::Reset() {
  if (handle_) DestroyChain(std::exchange(handle_, {}));
}

void Coroutine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
  auto parent = Handle::from_address(awaiting.address());
  // Ownership passes to the parent's promise, so the awaited object's destructor no longer
  // destroys the frame.
  Handle child = Release();
  child.promise().parent = parent;
  parent.promise().kind = WaitKind::Child;
  parent.promise().child = child;
}

void detail::CoroutinePromise::unhandled_exception() noexcept {
  try {
    // Rethrown to reach its message; nothing escapes, and the coroutine ends as if it had
    // returned.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("coroutine threw: ") + e.what());
  } catch (...) {
    Log::Error("coroutine threw an unknown exception");
  }
}

void WaitForSeconds::await_suspend(std::coroutine_handle<detail::CoroutinePromise> h) const noexcept {
  h.promise().kind = WaitKind::GameSeconds;
  // An absolute due time: 2 seconds awaited at time 10 is due at 12.
  h.promise().until = CurrentWorld::clock().time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<detail::CoroutinePromise> h) const noexcept {
  h.promise().kind = WaitKind::RealSeconds;
  h.promise().until = CurrentWorld::clock().unscaledTime() + seconds;
}

}  // namespace engine
