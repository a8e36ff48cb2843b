/*
 * Builds tweens of values, colours and transforms, and controls running ones in groups. A factory
 * typically wraps a getter and a setter in a driver, gives that to a TweenerCore and registers it
 * with the current world's manager, which owns the core while the caller gets a weak handle. Group
 * calls go the other way: a predicate on target or id picks tweens from the manager, and
 * ForMatching applies one operation to each. Bad arguments or a missing world are logged and give
 * an empty handle.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenerCore.h"

namespace engine::tween {
namespace {

float ValidDuration(float d) {
  // NaN fails `d >= 0`, so it is replaced by 0 just like negative and infinite values. Zero itself
  // is valid: the tween covers its whole change in one step.
  if (d >= 0 && !std::isinf(d)) return d;
  Log::Warning("tween: duration " + std::to_string(d) + " is not a time, using 0");
  return 0;
}

template <typename Core>
Tween Register(std::shared_ptr<Core> core) {
  TweenManager* m = TweenManager::Current();
  if (!m) {
    Log::Error("tween: no world to run a tween in; nothing will move");
    return Tween{};
  }
  // The handle is taken first because the move below leaves `core` empty.
  Tween handle{std::weak_ptr<TweenCore>(core)};
  m->Add(std::move(core));
  return handle;
}

Tween Make(std::unique_ptr<TweenDriver> driver, float duration) {
  return Register(std::make_shared<TweenerCore>(std::move(driver), ValidDuration(duration)));
}

template <typename T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  if (!get || !set) {
    Log::Error("tween: a value tween needs both a getter and a setter");
    return Tween{};
  }
  return Make(MakeValueDriver<T>(std::move(get), std::move(set), end), duration);
}

bool CheckTransform(Transform* t, const char* what) {
  if (t) return true;
  Log::Error(std::string("tween: ") + what + " of no transform");
  return false;
}

// The getter and setter hold a bare Transform pointer, so the tween must not outlive it. SetTarget
// ties the two together for types with LifeToken(), and stores the pointer that ByTarget compares.
template <typename Get, typename Set>
Tween MakeTransformTween(Transform* t, Get get, Set set, Vec3 end, float duration) {
  return Make(MakeValueDriver<Vec3>(std::move(get), std::move(set), end), duration).SetTarget(t);
}

template <typename Get, typename Set>
Tween MakeFloatTransformTween(Transform* t, Get get, Set set, float end, float duration) {
  return Make(MakeValueDriver<float>(std::move(get), std::move(set), end), duration).SetTarget(t);
}

// Rotation by Euler angles; the fast mode turns the end angles into the nearest equivalents of
// the start angles when the tween starts.
template <typename Get, typename Set>
class EulerDriver final : public TweenDriver {
 public:
  EulerDriver(Get get, Set set, Vec3 end, RotateMode mode) : get_(get), set_(set), end_(end), mode_(mode) {}
  void Startup(bool relative) override {
    // MakeFrom has already fixed both ends, so neither the offset nor the nearest-angle step
    // applies to such a tween.
    if (fromApplied_) return;
    start_ = get_();
    if (relative) {
      // Offsets are taken in full, even in fast mode: a relative 720 is two whole turns.
      end_ = start_ + end_;
    } else if (mode_ == RotateMode::Fast) {
      // From 350 to 10 the difference is 20, so the end becomes 370 and the rotation goes 20
      // degrees forward instead of 340 back.
      end_ = {start_.x + math::DeltaAngle(start_.x, end_.x), start_.y + math::DeltaAngle(start_.y, end_.y),
              start_.z + math::DeltaAngle(start_.z, end_.z)};
    }
  }
  void Apply(float p, int64_t loopOffset) override {
    // Whole changes are added to the progress: from 0 to 90 with loopOffset 2 and p = 0.5 the
    // angle is 90 * 2.5 = 225.
    set_(start_ + (end_ - start_) * (p + static_cast<float>(loopOffset)));
  }
  float Distance() const override { return (end_ - start_).Length(); }
  bool MakeFrom(bool relative) override {
    Vec3 now = get_();
    start_ = relative ? now + end_ : end_;
    end_ = now;
    fromApplied_ = true;
    set_(start_);
    return true;
  }

 private:
  Get get_;
  Set set_;
  Vec3 start_{}, end_;
  RotateMode mode_;
  bool fromApplied_ = false;
};

template <typename Get, typename Set>
Tween MakeRotation(Transform* t, Get get, Set set, Vec3 euler, float duration, RotateMode mode) {
  return Make(std::make_unique<EulerDriver<Get, Set>>(get, set, euler, mode), duration).SetTarget(t);
}

// Uses Existing, so a group call never creates a manager. `found` shares ownership of the cores,
// which keeps them valid whatever the callbacks do. The result counts the tweens the operation was
// called on, including those it left unchanged.
template <typename Pred>
int ForMatching(Pred pred, const std::function<void(TweenCore&)>& op) {
  TweenManager* m = TweenManager::Existing();
  if (!m) return 0;
  auto found = m->Matching(pred);
  int n = 0;
  for (auto& t : found) {
    if (t->killed) continue;  // an earlier one's callback may have ended it
    op(*t);
    ++n;
  }
  return n;
}

// A tween without a target stores null, so without the null check a call with null would match all
// of those.
auto ByTarget(const void* target) {
  return [target](const TweenCore& t) { return target && t.target == target; };
}
auto ById(const std::string& id) {
  return [id](const TweenCore& t) { return !id.empty() && t.stringId == id; };
}
// `hasIntId` tells a tween given id 0 from one that merely has the default 0.
auto ById(int id) {
  return [id](const TweenCore& t) { return t.hasIntId && t.intId == id; };
}

}  // namespace

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeValue<float>(std::move(get), std::move(set), end, duration);
}
// Steps are rounded to the nearest integer: from 0 to 3, progress 0.5 gives lround(1.5) = 2.
Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
  return MakeValue<int>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return MakeValue<Vec2>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return MakeValue<Vec3>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return MakeValue<Color>(std::move(get), std::move(set), end, duration);
}

Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
  if (!get || !set) {
    Log::Error("tween: a fade needs both a getter and a setter");
    return Tween{};
  }
  return Make(std::make_unique<AlphaDriver>(std::move(get), std::move(set), alpha), duration);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
  if (!onValue) {
    Log::Error("tween: a value tween needs somewhere to put its value");
    return Tween{};
  }
  auto driver = MakeValueDriver<float>([from] { return from; }, std::move(onValue), to);
  // Marks the start as fixed, so Startup neither calls the getter nor changes the end. The getter
  // serves MakeFrom, which then swaps the two ends: 0 to 1 becomes 1 to 0.
  driver->SetStart(from);
  return Make(std::move(driver), duration);
}

// The wait is the duration of a tween without a driver, not its delay, so completing it early
// fires the callback at once and killing it uncompleted drops the call. With 3 loops of 2 seconds
// the callback comes once, after 6 seconds.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  return Make(nullptr, delay).SetEase(Ease::Linear).SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(callback));
}

// Repeats the steps of Register because the caller needs a Sequence handle, not a plain Tween.
Sequence NewSequence() {
  TweenManager* m = TweenManager::Current();
  if (!m) {
    Log::Error("tween: no world to run a sequence in; nothing will move");
    return Sequence{};
  }
  auto core = std::make_shared<SequenceCore>();
  Sequence handle{std::weak_ptr<TweenCore>(core)};
  m->Add(std::move(core));
  return handle;
}

Tween Move(Transform* t, Vec3 end, float duration) {
  if (!CheckTransform(t, "Move")) return {};
  return MakeTransformTween(
      t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}

Tween LocalMove(Transform* t, Vec3 end, float duration) {
  if (!CheckTransform(t, "LocalMove")) return {};
  return MakeTransformTween(
      t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end, duration);
}

Tween LocalMoveX(Transform* t, float x, float duration) {
  if (!CheckTransform(t, "LocalMoveX")) return {};
  return MakeFloatTransformTween(
      t, [t] { return t->localPosition().x; },
      [t](float v) {
        // The position is read again on each step, so y and z set by other code or another tween
        // meanwhile are kept. LocalMove writes all three.
        Vec3 p = t->localPosition();
        p.x = v;
        t->SetLocalPosition(p);
      },
      x, duration);
}

Tween Scale(Transform* t, Vec3 end, float duration) {
  if (!CheckTransform(t, "Scale")) return {};
  return MakeTransformTween(
      t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween Scale(Transform* t, float uniform, float duration) { return Scale(t, Vec3{uniform, uniform, uniform}, duration); }

Tween ScaleY(Transform* t, float y, float duration) {
  if (!CheckTransform(t, "ScaleY")) return {};
  return MakeFloatTransformTween(
      t, [t] { return t->localScale().y; },
      [t](float v) {
        // As in LocalMoveX, x and z keep whatever values they have at this step.
        Vec3 s = t->localScale();
        s.y = v;
        t->SetLocalScale(s);
      },
      y, duration);
}

Tween Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  if (!CheckTransform(t, "Rotate")) return {};
  return MakeRotation(
      t, [t] { return t->eulerAngles(); }, [t](Vec3 e) { t->SetEulerAngles(e); }, euler, duration, mode);
}

Tween LocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  if (!CheckTransform(t, "LocalRotate")) return {};
  return MakeRotation(
      t, [t] { return t->localEulerAngles(); }, [t](Vec3 e) { t->SetLocalEulerAngles(e); }, euler, duration, mode);
}

Tween Path(Transform* t, std::vector<Vec3> waypoints, float duration, int resolution) {
  if (!CheckTransform(t, "Path")) return {};
  // One waypoint is enough, since the driver puts the position at the start of the tween in front
  // of the list.
  if (waypoints.empty()) {
    Log::Error("tween: a path needs at least one waypoint");
    return {};
  }
  auto driver = std::make_unique<PathDriver>([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); },
                                             std::move(waypoints), resolution);
  return Make(std::move(driver), duration).SetTarget(t);
}

// With `complete`, a tween that can finish shows its final value and fires OnComplete before
// OnKill; an endless one is just killed where it is.
int Kill(const void* target, bool complete) {
  return ForMatching(ByTarget(target), [complete](TweenCore& t) { t.Kill(complete); });
}
int KillById(const std::string& id, bool complete) {
  return ForMatching(ById(id), [complete](TweenCore& t) { t.Kill(complete); });
}
int KillById(int id, bool complete) {
  return ForMatching(ById(id), [complete](TweenCore& t) { t.Kill(complete); });
}
// The list is taken before the first kill, so tweens created by callbacks during the call survive
// it.
int KillAll(bool complete) {
  return ForMatching([](const TweenCore&) { return true; }, [complete](TweenCore& t) { t.Kill(complete); });
}

// Sets the flag without raising the epoch, so a pause from a tween's own callback lets the current
// render finish and takes effect from the next frame.
int Pause(const void* target) {
  return ForMatching(ByTarget(target), [](TweenCore& t) { t.playing = false; });
}
int PauseById(const std::string& id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.playing = false; });
}
int PauseById(int id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.playing = false; });
}
// A completed tween that was kept alive does not move again through this, because Advance also
// stops at `complete`; Restart clears that.
int Play(const void* target) {
  return ForMatching(ByTarget(target), [](TweenCore& t) { t.playing = true; });
}
int PlayById(const std::string& id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.playing = true; });
}
int PlayById(int id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.playing = true; });
}
// Plays the delay again and also resumes paused tweens, as Restart sets `playing`.
int Restart(const void* target) {
  return ForMatching(ByTarget(target), [](TweenCore& t) { t.Restart(true); });
}
int RestartById(const std::string& id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.Restart(true); });
}
int RestartById(int id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.Restart(true); });
}
// Endless tweens log a warning and run on, yet still count in the result.
int Complete(const void* target) {
  return ForMatching(ByTarget(target), [](TweenCore& t) { t.Complete(); });
}
int CompleteById(const std::string& id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.Complete(); });
}
int CompleteById(int id) {
  return ForMatching(ById(id), [](TweenCore& t) { t.Complete(); });
}

// Stricter than the group calls: paused tweens, completed ones kept alive and those whose links
// have died but which no update has killed yet do not count. A tween still in its delay does.
bool IsTweening(const void* target) {
  TweenManager* m = TweenManager::Existing();
  if (!m || !target) return false;
  return !m->Matching([target](const TweenCore& t) {
             return t.target == target && t.playing && !t.complete && t.LinksAlive();
           }).empty();
}

// Includes paused tweens and completed ones kept alive, so it can be above zero while nothing
// moves.
int ActiveCount() {
  TweenManager* m = TweenManager::Existing();
  return m ? static_cast<int>(m->AliveCount()) : 0;
}

}  // namespace engine::tween
