// The state every tween and sequence shares: delay, loops, play state, callbacks, id, target and
// the lifetime links that end it. App code never sees this class; it holds a Tween handle.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine::tween {

enum class LoopType { Restart, Yoyo, Incremental };

constexpr int kInfiniteLoops = -1;
// Frame steps are floats and never sum exactly to a duration; this much short still counts.
constexpr double kTimeEpsilon = 1e-6;

class SequenceCore;
using CallbackPtr = std::shared_ptr<const std::function<void()>>;

class TweenCore {
 public:
  virtual ~TweenCore() = default;
  virtual bool IsSequence() const = 0;

  // Seconds of one loop (known for speed-based tweens only once they started).
  virtual double LoopDuration() const = 0;
  // Delay plus all loops; infinite for endless loops.
  double FullDuration() const;
  // False once any object the tween is bound to (its target, a link, a nested tween's) is gone.
  virtual bool LinksAlive() const;

  // Shows the state at local time `t` (delay and loops included), firing callbacks unless `silent`.
  void Render(double t, bool silent);

  // Operations on a tween that runs on its own (not nested in a sequence).
  void Advance(double dt);
  void Complete();
  void Restart(bool includeDelay);
  void Kill(bool complete);
  // Ends the tween at once; `fireOnKill` false for deaths nobody may hear about (a dead target).
  void KillNow(bool fireOnKill);

  TweenCore* Root();
  bool Aborted(uint64_t epoch) {
    TweenCore* r = Root();
    return r->killed || r->epoch != epoch;
  }
  static void Fire(const CallbackPtr& cb);

  // Settings.
  std::string stringId;
  int intId = 0;
  bool hasIntId = false;
  const void* target = nullptr;
  std::weak_ptr<void> targetLife;
  bool targetBound = false;
  std::vector<std::weak_ptr<void>> links;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  CallbackPtr onStart, onUpdate, onComplete, onKill;

  // State.
  SequenceCore* parent = nullptr;  // owner when nested; the owner outlives its children
  double time = 0;                 // local time, delay included
  bool started = false;            // past the delay once: start values taken, OnStart fired
  bool rendered = false;           // `time` has been shown
  bool complete = false;
  bool playing = true;
  bool killed = false;
  uint64_t epoch = 0;  // bumped by every operation on a root, so callbacks can cut a render short

 protected:
  // Takes start values the first time the delay is over.
  virtual void Startup() = 0;
  // Shows the state between times `a` and `b` (delay excluded, loops included).
  virtual void RenderBody(double a, double b, bool silent) = 0;
  virtual void MarkChildrenKilled() {}

 private:
  void FinishIfDone(bool silent);
};

}  // namespace engine::tween
