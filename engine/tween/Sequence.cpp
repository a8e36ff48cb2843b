/*
 * Builds a timeline through a handle. The methods check that the sequence can still be set up and
 * pass a child or a callback to SequenceCore, which keeps the entries. Those that take a tween go
 * through Adoptable first, and a refused tween leaves the sequence as it was. Set a child's delay
 * and loops before adding it, since that setup is refused once it has a parent.
 */
#include "engine/tween/Sequence.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenerCore.h"

namespace engine::tween {
namespace {

// The returned pointer is borrowed and does not keep the core alive.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& c) {
  return c && c->IsSequence() ? static_cast<SequenceCore*>(c.get()) : nullptr;
}

float ValidTime(float seconds, const char* what) {
  // The comparison is false for NaN too, so NaN, negative and infinite times all become 0.
  if (seconds >= 0 && !std::isinf(seconds)) return seconds;
  Log::Warning(std::string("tween: ") + what + " of " + std::to_string(seconds) + " s is not a time, using 0");
  return 0;
}

// Makes a tween fit in a timeline: a nested tween needs a length known now.
void FitForTimeline(TweenCore& child) {
  if (child.loops == kInfiniteLoops) {
    Log::Warning("tween: an endless tween inside a sequence plays once");
    child.loops = 1;
  }
  if (!child.IsSequence()) {
    auto& t = static_cast<TweenerCore&>(child);
    if (t.speedBased) {
      Log::Warning("tween: a speed-based tween inside a sequence takes its speed as its duration");
      t.speedBased = false;
    }
  }
}

}  // namespace

std::shared_ptr<TweenCore> Sequence::Adoptable(const Tween& tween, const char* what) const {
  auto self = LockForSetup(what);
  // Also stops here for an empty handle, since AsSequence accepts null.
  if (!AsSequence(self)) return nullptr;
  auto child = tween.Lock();
  if (!child) {
    Log::Warning(std::string("tween: ") + what + " of a missing or ended tween is ignored");
    return nullptr;
  }
  if (child->parent || child->started || child->rendered) {
    Log::Warning(std::string("tween: ") + what + " of a tween that already runs is ignored");
    return nullptr;
  }
  // Contains searches nested sequences as well. A loop of sequences would own itself through
  // shared pointers and render without end.
  if (child == self || (child->IsSequence() && AsSequence(child)->Contains(self.get()))) {
    Log::Warning(std::string("tween: ") + what + " would put a sequence inside itself; ignored");
    return nullptr;
  }
  // Comes last because it changes the tween, and a refused one has to stay untouched.
  FitForTimeline(*child);
  return child;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto child = Adoptable(tween, "Append")) {
    auto* s = AsSequence(Lock());
    // The current end includes intervals: after a 2 s tween and AppendInterval(1) the next tween
    // starts at 3.
    s->Insert(s->LoopDuration(), std::move(child), nullptr);
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto child = Adoptable(tween, "Join")) {
    auto* s = AsSequence(Lock());
    // Added callbacks leave lastInsert alone, so Join still pairs with the last tween; before any
    // tween is added it is 0.
    s->Insert(s->lastInsert, std::move(child), nullptr);
  }
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  if (auto child = Adoptable(tween, "Insert"))
    AsSequence(Lock())->Insert(ValidTime(seconds, "Insert"), std::move(child), nullptr);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (auto child = Adoptable(tween, "Prepend")) {
    auto* s = AsSequence(Lock());
    // Shifting first makes room without moving the new tween along, and it reads the child's
    // length before the child is moved away. Prepending a 2 s tween sends an entry at 1 to 3.
    s->Shift(child->FullDuration());
    s->Insert(0, std::move(child), nullptr);
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // An interval is no entry, only a longer duration; whatever is appended next starts after it.
  if (auto* s = AsSequence(LockForSetup("AppendInterval")))
    s->Extend(s->LoopDuration() + ValidTime(seconds, "AppendInterval"));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = AsSequence(LockForSetup("PrependInterval"))) s->Shift(ValidTime(seconds, "PrependInterval"));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // A callback takes no time, so several appended in a row share one start and run in the order
  // they were added.
  if (auto* s = AsSequence(LockForSetup("AppendCallback")))
    s->Insert(s->LoopDuration(), nullptr, std::make_shared<const std::function<void()>>(std::move(callback)));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (auto* s = AsSequence(LockForSetup("InsertCallback")))
    s->Insert(ValidTime(seconds, "InsertCallback"), nullptr,
              std::make_shared<const std::function<void()>>(std::move(callback)));
  return *this;
}

}  // namespace engine::tween
