// Numeric helpers for game math: angle constants and float lerp, clamp and comparison.
// The value types have their own headers (Vec2.h, Vec3.h, Quat.h, Color.h, Rect.h, Mat4.h).
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

namespace math {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : (v - a) / (b - a); }
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
// Degrees difference wrapped to (-180, 180].
float DeltaAngle(float current, float target);
}  // namespace math

}  // namespace engine
