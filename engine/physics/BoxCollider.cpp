#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {
namespace {
// Below this a ray is taken as parallel to a face.
constexpr float kParallelEpsilon = 1e-9f;
// Steps of the minimum and root searches of a sphere cast: each shrinks the interval by a third or a
// half, far past float precision.
constexpr int kSearchSteps = 100;

struct Local {
  float o[3];
  float d[3];
};

// Distance from a point in the box frame to the box.
float DistanceOutside(const BoxCollider::Oriented& b, const float p[3]) {
  float sq = 0;
  for (int i = 0; i < 3; ++i) {
    float out = std::fabs(p[i]) - b.half[i];
    if (out > 0) sq += out * out;
  }
  return std::sqrt(sq);
}
}  // namespace

BoxCollider::Oriented BoxCollider::WorldBox() const {
  const Mat4& m = transform()->localToWorld();
  Quat rot = transform()->rotation();
  const Vec3 unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const float sz[3] = {size.x, size.y, size.z};
  Oriented b;
  b.center = m.MultiplyPoint(center);
  for (int i = 0; i < 3; ++i) {
    b.axis[i] = rot * unit[i];
    b.half[i] = m.MultiplyVector(unit[i]).Length() * std::fabs(sz[i]) * 0.5f;
  }
  return b;
}

Vec3 BoxCollider::WorldCenter() const { return transform()->localToWorld().MultiplyPoint(center); }

Vec3 BoxCollider::ClosestPoint(Vec3 point) const {
  Oriented b = WorldBox();
  Vec3 rel = point - b.center;
  Vec3 out = b.center;
  for (int i = 0; i < 3; ++i) out += b.axis[i] * std::clamp(Vec3::Dot(rel, b.axis[i]), -b.half[i], b.half[i]);
  return out;
}

bool BoxCollider::Cast(Vec3 origin, Vec3 dir, float radius, float maxDistance, float& distance) const {
  Oriented b = WorldBox();
  Local l;
  Vec3 rel = origin - b.center;
  for (int i = 0; i < 3; ++i) {
    l.o[i] = Vec3::Dot(rel, b.axis[i]);
    l.d[i] = Vec3::Dot(dir, b.axis[i]);
  }

  if (radius <= 0) {
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(l.d[i]) < kParallelEpsilon) {
        if (std::fabs(l.o[i]) > b.half[i]) return false;
        continue;
      }
      float t1 = (-b.half[i] - l.o[i]) / l.d[i], t2 = (b.half[i] - l.o[i]) / l.d[i];
      if (t1 > t2) std::swap(t1, t2);
      tmin = std::max(tmin, t1);
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return false;
    }
    if (tmin < 0 || tmin > maxDistance) return false;  // behind, inside, or too far
    distance = tmin;
    return true;
  }

  // The distance from the moving centre to the box is convex along the line: find its lowest
  // point, and when the sphere touches there, the first contact lies between the start and it.
  auto f = [&](float t) {
    float p[3] = {l.o[0] + t * l.d[0], l.o[1] + t * l.d[1], l.o[2] + t * l.d[2]};
    return DistanceOutside(b, p) - radius;
  };
  if (f(0) <= 0) {
    distance = 0;
    return true;
  }
  float along = -(l.o[0] * l.d[0] + l.o[1] * l.d[1] + l.o[2] * l.d[2]);
  float reach = std::sqrt(b.half[0] * b.half[0] + b.half[1] * b.half[1] + b.half[2] * b.half[2]) + radius;
  float hi = std::min(maxDistance, along + reach);
  if (!(hi >= 0)) return false;
  float lo = 0;
  for (int i = 0; i < kSearchSteps && hi - lo > 0; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (f(m1) < f(m2)) hi = m2;
    else lo = m1;
  }
  float lowest = (lo + hi) / 2;
  if (f(lowest) > 0) return false;
  float a = 0, z = lowest;
  for (int i = 0; i < kSearchSteps && z - a > 0; ++i) {
    float mid = (a + z) / 2;
    if (f(mid) <= 0) z = mid;
    else a = mid;
  }
  distance = z;
  return true;
}

}  // namespace engine
