/*
 * Turns the time after the delay into a loop number and an eased progress for the driver, once
 * Startup has fixed the start value and, for speed-based tweens, the duration.
 */
#include "engine/tween/TweenerCore.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::tween {

void TweenerCore::Startup() {
  if (driver_) driver_->Startup(relative);
  if (speedBased) {
    speedBased = false;
    double speed = duration_;
    float distance = driver_ ? driver_->Distance() : 0.0f;
    if (speed <= 0) {
      Log::Warning("tween: speed-based tween with speed " + std::to_string(speed) + " ends at once");
      duration_ = 0;
    } else {
      duration_ = distance / speed;
    }
  }
}

void TweenerCore::RenderBody(double, double b, bool) {
  if (!driver_) return;
  const double d = duration_;
  int64_t loop = 0;
  double within = d;
  if (d <= 0) {
    loop = loops == kInfiniteLoops ? 0 : loops - 1;
  } else if (loops != kInfiniteLoops && b + kTimeEpsilon >= d * loops) {
    // The end belongs to the last loop. With d = 2 and 3 loops, b = 6 gives loop 2 at progress 1,
    // where the division below would give loop 3 at progress 0.
    loop = loops - 1;
  } else {
    loop = static_cast<int64_t>(std::floor((b + kTimeEpsilon) / d));
    within = std::max(0.0, b - static_cast<double>(loop) * d);
  }
  double r = d > 0 ? within / d : 1.0;
  if (loopType == LoopType::Yoyo && (loop & 1)) r = 1.0 - r;
  driver_->Apply(Evaluate(ease, static_cast<float>(r)), loopType == LoopType::Incremental ? loop : 0);
}

}  // namespace engine::tween
