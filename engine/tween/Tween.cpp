/*
 * Gives callers a light handle to a tween core that it does not own. Calls lock the weak pointer
 * first, so once the tween is killed or gone, setters do nothing and queries give zero, false,
 * null or an empty function. LockForSetup guards the settings that are fixed once the tween starts
 * or joins a sequence, and LockForControl guards playback, which a nested tween leaves to its
 * sequence. Setters return the handle so that calls can be chained.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenerCore.h"

namespace engine::tween {
namespace {

CallbackPtr Wrap(std::function<void()> cb) {
  // An empty function becomes a null pointer, so passing one to a setter removes the callback.
  if (!cb) return nullptr;
  return std::make_shared<const std::function<void()>>(std::move(cb));
}

// Null for a missing core as well as for a sequence, so callers test the core itself to warn only
// about sequences.
TweenerCore* AsTweener(const std::shared_ptr<TweenCore>& c) {
  return c && !c->IsSequence() ? static_cast<TweenerCore*>(c.get()) : nullptr;
}

}  // namespace

std::shared_ptr<TweenCore> Tween::Lock() const {
  auto c = core_.lock();
  // A killed core can still be held by someone else, so a successful lock alone does not prove
  // that the tween lives.
  return c && !c->killed ? c : nullptr;
}

std::shared_ptr<TweenCore> Tween::LockForControl(const char* what) const {
  auto c = Lock();
  // Only a nested tween earns the warning; an empty handle gives null quietly.
  if (c && c->parent) {
    Log::Warning(std::string("tween: ") + what + " on a tween inside a sequence is ignored; control the sequence");
    return nullptr;
  }
  return c;
}

std::shared_ptr<TweenCore> Tween::LockForSetup(const char* what) const {
  auto c = Lock();
  if (!c) return nullptr;
  // A parent counts like a start, because the sequence has already measured the child's length and
  // placed it.
  if (c->started || c->parent) {
    Log::Warning(std::string("tween: ") + what + " after the tween started or joined a sequence is ignored");
    return nullptr;
  }
  return c;
}

// Compares ownership without locking, so two handles to one tween still match after it is gone,
// and two empty handles match each other.
bool Tween::Same(const Tween& o) const { return !core_.owner_before(o.core_) && !o.core_.owner_before(core_); }

Tween& Tween::SetEase(Ease ease) {
  // Plain Lock rather than LockForSetup: the ease can be changed in mid-play and inside a
  // sequence.
  auto c = Lock();
  if (!c) return *this;
  if (c->IsSequence()) {
    Log::Warning("tween: a sequence has no ease of its own; ease its tweens");
    return *this;
  }
  c->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  auto c = LockForSetup("SetDelay");
  if (!c) return *this;
  // The negated comparison catches NaN along with negative delays.
  if (!(seconds >= 0) || std::isinf(seconds)) {
    Log::Warning("tween: delay " + std::to_string(seconds) + " is not a time, using 0");
    seconds = 0;
  }
  c->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  auto c = LockForSetup("SetLoops");
  if (!c) return *this;
  if (loops == 0 || loops < kInfiniteLoops) {
    Log::Warning("tween: " + std::to_string(loops) + " loops makes no sense, playing once");
    loops = 1;
  }
  if (c->IsSequence() && type == LoopType::Incremental) {
    Log::Warning("tween: a sequence cannot loop incrementally; it restarts instead");
    type = LoopType::Restart;
  }
  c->loops = loops;
  c->loopType = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  auto c = LockForSetup("SetRelative");
  if (auto* t = AsTweener(c)) t->relative = relative;
  else if (c) Log::Warning("tween: SetRelative on a sequence is ignored");
  return *this;
}

Tween& Tween::From(bool relative) {
  auto c = LockForSetup("From");
  auto* t = AsTweener(c);
  if (!t || !t->driver()) {
    if (c) Log::Warning("tween: From on a tween without a value is ignored");
    return *this;
  }
  // Checked before MakeFrom, so the driver is not asked to do anything once a linked object is
  // gone.
  if (!c->LinksAlive()) return *this;
  if (!t->driver()->MakeFrom(relative)) Log::Warning("tween: a path tween cannot run From; it runs forward");
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  auto c = LockForSetup("SetSpeedBased");
  if (auto* t = AsTweener(c)) t->speedBased = speedBased;
  else if (c) Log::Warning("tween: SetSpeedBased on a sequence is ignored");
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (auto c = Lock()) c->stringId = std::move(id);
  return *this;
}

Tween& Tween::SetId(int id) {
  if (auto c = Lock()) {
    c->intId = id;
    // Marks the id as set, so any int, 0 included, can serve as one.
    c->hasIntId = true;
  }
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (auto c = Lock()) c->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto c = Lock()) c->autoKill = autoKill;
  return *this;
}

Tween& Tween::BindTarget(const void* target, std::weak_ptr<void> life, bool bound) {
  if (auto c = Lock()) {
    c->target = target;
    // Held weakly, so binding a target does not keep it alive.
    c->targetLife = std::move(life);
    c->targetBound = bound;
  }
  return *this;
}

Tween& Tween::AddLink(std::weak_ptr<void> life) {
  // Links add up over repeated calls, whereas BindTarget replaces the earlier target.
  if (auto c = Lock()) c->links.push_back(std::move(life));
  return *this;
}

Tween& Tween::OnStart(std::function<void()> cb) {
  // A tween has one callback of each kind, so setting it again replaces the earlier one.
  if (auto c = Lock()) c->onStart = Wrap(std::move(cb));
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> cb) {
  if (auto c = Lock()) c->onUpdate = Wrap(std::move(cb));
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> cb) {
  if (auto c = Lock()) c->onComplete = Wrap(std::move(cb));
  return *this;
}
Tween& Tween::OnKill(std::function<void()> cb) {
  if (auto c = Lock()) c->onKill = Wrap(std::move(cb));
  return *this;
}

// Hands out a copy. As OnComplete replaces the callback, a caller who wants to add to it can take
// this copy and call it from the new one.
std::function<void()> Tween::GetOnComplete() const {
  auto c = Lock();
  return c && c->onComplete ? *c->onComplete : std::function<void()>{};
}

void Tween::Pause() {
  if (auto c = LockForControl("Pause")) c->playing = false;
}
void Tween::Play() {
  if (auto c = LockForControl("Play")) c->playing = true;
}
void Tween::Restart(bool includeDelay) {
  if (auto c = LockForControl("Restart")) c->Restart(includeDelay);
}
void Tween::Complete() {
  if (auto c = LockForControl("Complete")) c->Complete();
}
void Tween::Kill(bool complete) {
  if (auto c = LockForControl("Kill")) c->Kill(complete);
}

bool Tween::IsActive() const {
  auto c = Lock();
  // Asks the root, because a nested tween depends on the links of the whole tree around it.
  return c && c->Root()->LinksAlive();
}
bool Tween::IsPlaying() const {
  auto c = Lock();
  // Whether time runs is up to the root, but completion is the tween's own: a nested tween can be
  // finished while its sequence plays on.
  return c && c->Root()->LinksAlive() && c->Root()->playing && !c->complete;
}
bool Tween::IsComplete() const {
  auto c = Lock();
  return c && c->complete;
}

float Tween::Elapsed(bool includeLoops) const {
  auto c = Lock();
  if (!c) return 0;
  // Time includes the delay, which is taken off here and floored at 0: with a delay of 1, time 0.4
  // gives 0 and time 3.5 gives 2.5.
  double e = std::max(0.0, std::min(c->time, c->FullDuration()) - c->delay);
  double d = c->LoopDuration();
  if (!includeLoops && d > 0) {
    double k = std::floor((e + kTimeEpsilon) / d);
    // Keeps a finished tween at the end of its last loop. With 3 loops of 2 s and e = 6, k drops
    // from 3 to 2 and the result is 2 instead of 0.
    if (c->loops != kInfiniteLoops) k = std::min(k, static_cast<double>(c->loops - 1));
    e = std::max(0.0, e - k * d);
  }
  return static_cast<float>(e);
}

float Tween::Duration(bool includeLoops) const {
  auto c = Lock();
  if (!c) return 0;
  // Neither answer includes the delay.
  if (!includeLoops) return static_cast<float>(c->LoopDuration());
  if (c->loops == kInfiniteLoops) return std::numeric_limits<float>::infinity();
  return static_cast<float>(c->LoopDuration() * c->loops);
}

int Tween::CompletedLoops() const {
  auto c = Lock();
  if (!c) return 0;
  double d = c->LoopDuration();
  double e = std::max(0.0, c->time - c->delay);
  // Tested before the length, so a finished tween of zero length still reports its loops.
  if (c->complete) return c->loops;
  // Avoids dividing by zero for a tween without length.
  if (d <= 0) return 0;
  // The tolerance counts a loop as done when rounding leaves the time a hair short of its end.
  return static_cast<int>(std::floor((e + kTimeEpsilon) / d));
}

const void* Tween::target() const {
  auto c = Lock();
  return c ? c->target : nullptr;
}

}  // namespace engine::tween
