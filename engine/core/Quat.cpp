/*
 * Builds rotations from degrees, reads them back as wrapped Euler angles, rotates vectors and
 * blends between rotations. The formulas assume unit length, so Euler and Slerp normalize what
 * they return. EulerAngles depends on the axis order used in Euler, so the two must change
 * together.
 */
#include "engine/core/Quat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

Quat Quat::Euler(float ex, float ey, float ez) {
  // Z first, then X, then Y: q = qy * qx * qz.
  Quat qx = AngleAxis(ex, {1, 0, 0});
  Quat qy = AngleAxis(ey, {0, 1, 0});
  Quat qz = AngleAxis(ez, {0, 0, 1});
  return (qy * qx * qz).Normalized();
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 rounds to 360 itself; snapping to 0 keeps the result below 360.
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
  float sx = 2.0f * (w * x - y * z);
  sx = std::clamp(sx, -1.0f, 1.0f);
  float ax, ay, az;
  if (std::fabs(sx) > 0.9999f) {
    // Within about 0.8 degrees of x = 90 or -90, y and z turn about the same axis, so y takes the
    // whole turn: Euler(90, 30, 10) reads back as about (90, 20, 0).
    ax = std::asin(sx);
    ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    az = 0;
  } else {
    ax = std::asin(sx);
    ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(th) nears 0 here, so a normalized straight blend replaces the division below.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

}  // namespace engine
