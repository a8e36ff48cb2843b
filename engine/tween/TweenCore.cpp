/*
 * Carries a tween or sequence through its local time and fires the callbacks on the way. Advance
 * and Complete check the links, raise the epoch and call Render, which takes start values once,
 * lets the subclass draw in RenderBody and settles completion in FinishIfDone. Callbacks run in
 * the middle of a render, so Render compares the root's epoch with the one it noted: a kill or
 * restart made by a callback cuts the outer render short.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine::tween {

double TweenCore::FullDuration() const {
  if (loops == kInfiniteLoops) return std::numeric_limits<double>::infinity();
  return delay + LoopDuration() * loops;
}

bool TweenCore::LinksAlive() const {
  if (targetBound && targetLife.expired()) return false;
  for (const auto& l : links)
    if (l.expired()) return false;
  return true;
}

TweenCore* TweenCore::Root() {
  TweenCore* c = this;
  while (c->parent) c = c->parent;
  return c;
}

void TweenCore::Fire(const CallbackPtr& cb) {
  if (!cb || !*cb) return;
  CallbackPtr keep = cb;  // the callback may replace itself or kill its tween
  (*keep)();
}

void TweenCore::Render(double t, bool silent) {
  if (killed) return;
  if (!(t >= 0)) t = 0;
  // Before the start a speed-based tween still holds its speed as its duration, so the time is
  // limited only after Startup has worked out the real one.
  if (started) t = std::min(t, FullDuration());
  if (rendered && t == time) {
    // Already shown; a completion asked for from this tween's own callback still has to land.
    FinishIfDone(silent);
    return;
  }
  const uint64_t e = Root()->epoch;
  const double from = time;
  if (!started) {
    if (t + kTimeEpsilon < delay) {
      time = t;
      return;
    }
    started = true;
    Startup();
    t = std::min(t, FullDuration());
    if (!silent) {
      Fire(onStart);
      if (Aborted(e)) return;
    }
  }
  RenderBody(std::max(0.0, from - delay), std::max(0.0, t - delay), silent);
  if (Aborted(e)) return;
  time = t;
  rendered = true;
  if (!silent) {
    Fire(onUpdate);
    if (Aborted(e)) return;
  }
  FinishIfDone(silent);
}

void TweenCore::FinishIfDone(bool silent) {
  bool done = loops != kInfiniteLoops && time + kTimeEpsilon >= FullDuration();
  if (done && !complete) {
    complete = true;
    if (!silent) Fire(onComplete);
  } else if (!done) {
    complete = false;
  }
}

void TweenCore::Advance(double dt) {
  if (killed || parent) return;
  if (!LinksAlive()) {
    KillNow(false);
    return;
  }
  if (!playing || complete) return;
  ++epoch;
  Render(time + dt, false);
  // The links are asked again because a callback in Render may have destroyed the target, and then
  // OnKill stays silent.
  if (!killed && complete && autoKill) KillNow(LinksAlive());
}

void TweenCore::Complete() {
  if (killed || parent) return;
  if (loops == kInfiniteLoops) {
    Log::Warning("tween: an endless tween has no end to complete to; it keeps running");
    return;
  }
  if (!LinksAlive()) {
    KillNow(false);
    return;
  }
  if (complete) return;
  ++epoch;
  Render(std::numeric_limits<double>::infinity(), false);
  if (!killed && complete && autoKill) KillNow(LinksAlive());
}

void TweenCore::Restart(bool includeDelay) {
  if (killed || parent) return;
  if (!LinksAlive()) {
    KillNow(false);
    return;
  }
  ++epoch;
  // Puts the start value back without callbacks. `started` stays true, so the start values are
  // kept and OnStart does not fire again.
  if (started) Render(0, true);
  time = includeDelay || !started ? 0 : delay;
  rendered = false;
  complete = false;
  playing = true;
}

void TweenCore::Kill(bool completeFirst) {
  if (killed || parent) return;
  if (completeFirst && loops != kInfiniteLoops) Complete();
  if (!killed) KillNow(LinksAlive());
}

void TweenCore::KillNow(bool fireOnKill) {
  if (killed) return;
  // Set before OnKill runs, so a kill from inside that callback returns at once.
  killed = true;
  playing = false;
  ++epoch;
  MarkChildrenKilled();
  if (fireOnKill) Fire(onKill);
}

}  // namespace engine::tween
