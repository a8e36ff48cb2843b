// A handle to a sequence: tweens, intervals and callbacks laid out on one timeline that plays as
// a single tween. Build it right after making it; a tween put in a sequence is driven only by it.
#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine::tween {

class Sequence : public Tween {
 public:
  Sequence() = default;  // no sequence
  explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

  // Adds `tween` at the current end.
  Sequence& Append(const Tween& tween);
  // Adds `tween` where the previously added tween begins, to run alongside it.
  Sequence& Join(const Tween& tween);
  // Adds `tween` at `seconds` from the start, whatever else is there.
  Sequence& Insert(float seconds, const Tween& tween);
  // Adds `tween` at the start, moving everything else later by its length.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  // Checks both ends of an addition; null when it is refused (with a log line).
  std::shared_ptr<TweenCore> Adoptable(const Tween& tween, const char* what) const;
};

}  // namespace engine::tween
