/*
 * Turns linear progress into eased progress. Evaluate answers for both ends itself and hands only
 * values strictly between 0 and 1 to Curve, which picks the formula and leans on the power and
 * bounce helpers. The ends have to be settled first because some formulas miss them: InExpo at t =
 * 0 would give 2^-10 instead of 0.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine::tween {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
// Overshoot of the back curves (about 10 % past the end).
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutScale = 1.525f;
// Oscillation of the elastic curves: a third of the curve per period, in-out slightly wider.
constexpr float kElasticPeriod = 2.0f * kPiF / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPiF / 4.5f;
// Piecewise parabola of the bounce curve: four bounces of falling height.
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceDivisor = 2.75f;

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
// The factor 2^(n-1) makes the halves meet in the middle. For n = 3 and t = 0.5 the left half
// gives 4 * 0.125 = 0.5 and the right one 1 - 1/2 = 0.5.
float InOutPow(float t, int n) { return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }

// Pieces of one parabola, each shifted to its own centre and raised. They join at height 1, since
// 7.5625 is 2.75 squared: at t = 1/2.75 the first piece gives 1, and the second gives 0.25 + 0.75.
// The later pieces dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  if (t < 1 / kBounceDivisor) return kBounceScale * t * t;
  if (t < 2 / kBounceDivisor) {
    t -= 1.5f / kBounceDivisor;
    return kBounceScale * t * t + 0.75f;
  }
  if (t < 2.5f / kBounceDivisor) {
    t -= 2.25f / kBounceDivisor;
    return kBounceScale * t * t + 0.9375f;
  }
  t -= 2.625f / kBounceDivisor;
  return kBounceScale * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine: return std::sin(t * kPiF / 2);
    case Ease::InOutSine: return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // The two factors differ by 1, so the curve ends at 1; before that the square outweighs the
    // cube and the value is negative until about t = 0.63.
    case Ease::InBack: return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      // A larger overshoot, because each half is drawn at half height. Both halves still give 0.5
      // at t = 0.5, whatever c is.
      constexpr float c = kBackOvershoot * kBackInOutScale;
      if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
      float u = 2 * t - 2;
      return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    // A sine inside a growing envelope. The offset 10.75 sets the phase at t = 1 to -0.75 * 2 pi /
    // 3 = -pi / 2, where the sine is -1 and the negated result is 1.
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) / 2 + 1;
    // The out curve turned by half a turn, so the small bounces come first.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, such as a cast integer, which then runs linearly.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return Curve(ease, t);
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's value, so the order has to match Ease; a curve added there needs its
  // name at the same place here.
  static const char* const kNames[] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
      "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
      "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
  // A negative value turns into a huge size_t, so the one bounds check below covers both sides.
  auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

}  // namespace engine::tween
