// A handle to a running tween or sequence: settings that chain, callbacks, and play control.
// The handle is weak: once the tween has ended (completed and killed, killed, or its target
// destroyed) every call does nothing and every query answers as for a dead tween.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

class Tween {
 public:
  Tween() = default;  // no tween
  explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  // Settings, meant right after the tween is made (before its first frame).
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // `loops` runs in all (1 = once); kInfiniteLoops (-1) for endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value becomes an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Runs from the given value to the current one; the target jumps to the given value now.
  Tween& From(bool relative = false);
  // The duration given is a speed (units per second); the duration follows from the distance.
  Tween& SetSpeedBased(bool speedBased = true);
  Tween& SetId(std::string id);
  Tween& SetId(int id);
  // Runs on unscaled time: unaffected by the clock's time scale.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // With false a completed tween stays alive (to restart it) until killed or its target dies.
  Tween& SetAutoKill(bool autoKill);
  // The object that the tween animates, for kill-by-target. Anything with LifeToken() (game objects
  // and components) also bounds the tween's life: once it is destroyed the tween dies uncompleted,
  // without callbacks.
  template <typename T>
  Tween& SetTarget(T* target) {
    if constexpr (requires(T * p) { p->LifeToken(); })
      return BindTarget(target, target ? target->LifeToken() : std::weak_ptr<void>{}, target != nullptr);
    else return BindTarget(target, {}, false);
  }
  // One more object whose destruction ends the tween (the owner of its callbacks, say).
  template <typename T>
  Tween& SetLink(T* owner) {
    return owner ? AddLink(owner->LifeToken()) : *this;
  }
  Tween& AddLink(std::weak_ptr<void> life);

  // Callbacks. OnStart: once, when the delay is over. OnUpdate: every frame it moves.
  // OnComplete: at the end (each time, if restarted). OnKill: when it ends for any reason
  // but the death of its target.
  Tween& OnStart(std::function<void()> cb);
  Tween& OnUpdate(std::function<void()> cb);
  Tween& OnComplete(std::function<void()> cb);
  Tween& OnKill(std::function<void()> cb);
  // The completion callback set so far (empty if none), so a caller can wrap it.
  std::function<void()> GetOnComplete() const;

  // Control. On a tween inside a sequence these do nothing: control the sequence.
  void Pause();
  void Play();
  void Restart(bool includeDelay = true);
  // Jumps to the end: final values, OnComplete, then (auto-kill) the kill.
  void Complete();
  // Ends the tween where it is; with `complete` it jumps to the end first.
  void Kill(bool complete = false);

  // Queries.
  bool IsActive() const;   // alive: not killed, not auto-killed, target not destroyed
  bool IsPlaying() const;  // alive, not paused, not complete (a delay counts as playing)
  bool IsComplete() const;
  // Seconds played after the delay; with `includeLoops` false, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of one loop, or of all loops (infinity for endless); the delay is not counted.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  const void* target() const;

  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween& o) const { return Same(o); }

 protected:
  friend class Sequence;
  std::shared_ptr<TweenCore> Lock() const;
  // Alive and free to be controlled (not inside a sequence); logs when nested.
  std::shared_ptr<TweenCore> LockForControl(const char* what) const;
  // Alive and not yet started, for settings that only make sense before the start.
  std::shared_ptr<TweenCore> LockForSetup(const char* what) const;
  bool Same(const Tween& o) const;
  std::weak_ptr<TweenCore> core_;

 private:
  Tween& BindTarget(const void* target, std::weak_ptr<void> life, bool bound);
};

}  // namespace engine::tween
