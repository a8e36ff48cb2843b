// A sphere in its object's local space; the largest axis of the object's world scale sizes it.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;

  bool Cast(Vec3 origin, Vec3 dir, float castRadius, float maxDistance, float& distance) const override;
  Vec3 WorldCenter() const override;
  Vec3 ClosestPoint(Vec3 point) const override;
  float WorldRadius() const;
};

}  // namespace engine
