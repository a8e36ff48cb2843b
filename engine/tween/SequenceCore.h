// A timeline of tweens, intervals and callbacks placed at times, played as one tween (with its own
// delay, loops and callbacks). Nested tweens belong to it and are driven only through it.
#pragma once
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

class SequenceCore final : public TweenCore {
 public:
  bool IsSequence() const override { return true; }
  double LoopDuration() const override { return duration_; }
  bool LinksAlive() const override;

  // Places a tween (or, with a null tween, the callback) at `at` seconds. Returns false when refused.
  bool Insert(double at, std::shared_ptr<TweenCore> child, CallbackPtr callback);
  void Shift(double by);  // moves everything later, for prepending
  void Extend(double to) { duration_ = std::max(duration_, to); }
  double lastInsert = 0;  // where Join places the next tween
  bool Contains(const TweenCore* c) const;

 protected:
  void Startup() override;
  void RenderBody(double a, double b, bool silent) override;
  void MarkChildrenKilled() override;

 private:
  struct Entry {
    double start;
    std::shared_ptr<TweenCore> core;
    CallbackPtr callback;
    bool fired = false;
  };
  // Moves the playhead of one loop from `pa` to `pb`; false when a callback cut the render short.
  bool RenderChildren(double pa, double pb, bool silent);

  std::vector<Entry> entries_;  // by start time, insertion order among equals
  double duration_ = 0;
};

}  // namespace engine::tween
