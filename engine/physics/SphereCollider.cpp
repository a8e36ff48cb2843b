/*
 * Solves casts against a sphere as a quadratic along the ray, with centre and radius taken from
 * the object's transform on each call.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Vec3 SphereCollider::WorldCenter() const { return transform()->localToWorld().MultiplyPoint(center); }

float SphereCollider::WorldRadius() const {
  Vec3 s = transform()->lossyScale();
  // With radius 0.5 and scale (1, -3, 2) this gives 1.5; fabs lets mirrored axes count by their
  // size.
  return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Vec3 SphereCollider::ClosestPoint(Vec3 point) const {
  Vec3 c = WorldCenter();
  Vec3 rel = point - c;
  float r = WorldRadius(), len = rel.Length();
  // The inside test also covers a point at the centre, where the division by len would fail.
  return len <= r ? point : c + rel * (r / len);
}

bool SphereCollider::Cast(Vec3 origin, Vec3 dir, float castRadius, float maxDistance, float& distance) const {
  // Growing the target by the cast radius turns the sphere cast into a ray cast.
  float r = WorldRadius() + std::max(castRadius, 0.0f);
  Vec3 m = origin - WorldCenter();
  float b = Vec3::Dot(m, dir);
  float c = Vec3::Dot(m, m) - r * r;
  if (c < 0 || (c == 0 && castRadius > 0)) {
    if (castRadius <= 0) return false;  // a ray from inside sees no surface
    distance = 0;
    return true;
  }
  if (b > 0) return false;  // outside and moving away
  // As dir is a unit vector, the quadratic's leading factor is 1. Starting 5 away from a radius of
  // 1 and heading for the centre: b = -5, c = 24, disc = 1, so t = 4.
  float disc = b * b - c;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0) t = 0;
  if (t > maxDistance) return false;
  distance = t;
  return true;
}

}  // namespace engine
