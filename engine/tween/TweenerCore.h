// One tween of one value over a duration, with its ease and the relative, from and speed-based
// variants. Delays, loops and callbacks come from TweenCore.
#pragma once
#include <memory>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenDriver.h"

namespace engine::tween {

class TweenerCore final : public TweenCore {
 public:
  // A null driver animates nothing: a timer whose callbacks are all it does.
  TweenerCore(std::unique_ptr<TweenDriver> driver, double duration) : driver_(std::move(driver)), duration_(duration) {}
  bool IsSequence() const override { return false; }
  double LoopDuration() const override { return duration_; }
  void SetDuration(double d) { duration_ = d; }
  TweenDriver* driver() const { return driver_.get(); }

  bool relative = false;
  bool speedBased = false;  // the duration given is a speed in units per second until the start

 protected:
  void Startup() override;
  void RenderBody(double a, double b, bool silent) override;

 private:
  std::unique_ptr<TweenDriver> driver_;
  double duration_;
};

}  // namespace engine::tween
