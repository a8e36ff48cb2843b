// Frame time, game time (scaled) and unscaled time. The window drives the clock in real time;
// headless runs step it at a fixed 1/60 s so runs are reproducible.
#pragma once
#include <cstdint>

namespace engine {

constexpr double kFixedHeadlessStep = 1.0 / 60.0;

class Clock {
 public:
  // Advances one frame by `realDelta` seconds of wall time.
  void Advance(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    if (realDelta > kMaxDelta) realDelta = kMaxDelta;
    unscaledDelta_ = realDelta;
    delta_ = realDelta * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frameCount_;
  }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float timeScale() const { return static_cast<float>(timeScale_); }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  int64_t frameCount() const { return frameCount_; }
  void Reset() { *this = Clock{}; }

  // A long stall (debugger, window drag) must not make every timer fire at once.
  static constexpr double kMaxDelta = 1.0 / 3.0;

 private:
  double time_ = 0, unscaledTime_ = 0, delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  int64_t frameCount_ = 0;
};

}  // namespace engine
