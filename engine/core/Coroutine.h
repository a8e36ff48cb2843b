// Timed sequences as C++20 coroutines: a component starts one with StartCoroutine and it resumes
// once per frame when what it awaits is due. A sequence dies with its object: destroying the
// object (or deactivating it) destroys the coroutine frame without running it further.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Child };

class Coroutine;

namespace detail {
struct CoroutinePromise;
}

// One running or finished coroutine. Move-only; owns its frame until handed to the scheduler.
class Coroutine {
 public:
  using promise_type = detail::CoroutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }
  void Reset();

  // Awaiting a coroutine runs it to its end inside the awaiting one (nested sequences).
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
struct CoroutinePromise {
  WaitKind kind = WaitKind::NextFrame;
  double until = 0;                 // due time for the seconds waits
  std::function<bool()> predicate;  // for WaitUntil
  Coroutine::Handle child;          // nested coroutine being awaited (owned)
  Coroutine::Handle parent;         // set on a nested coroutine

  Coroutine get_return_object() { return Coroutine(Coroutine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;
};
}  // namespace detail

// Awaitables. Game-time waits follow the time scale; realtime waits do not.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<detail::CoroutinePromise> h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<detail::CoroutinePromise> h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<detail::CoroutinePromise> h) const noexcept {
    h.promise().kind = WaitKind::EndOfFrame;
  }
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<detail::CoroutinePromise> h) const noexcept {
    h.promise().kind = WaitKind::NextFrame;
  }
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(std::coroutine_handle<detail::CoroutinePromise> h) noexcept {
    h.promise().kind = WaitKind::Until;
    h.promise().predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
