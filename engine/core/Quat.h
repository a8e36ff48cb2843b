// A unit quaternion: the rotation of a transform.
#pragma once
#include <cmath>

#include "engine/core/Vec3.h"

namespace engine {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  // Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
  static Quat Euler(float ex, float ey, float ez);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  static Quat AngleAxis(float degrees, Vec3 axis);
  Vec3 EulerAngles() const;  // degrees in [0, 360)
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  static Quat Slerp(Quat a, Quat b, float t);
  bool operator==(const Quat&) const = default;
};

}  // namespace engine
