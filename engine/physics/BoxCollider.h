// A box in its object's local space (centre and size), placed in the world by the object's
// transform: position, rotation and scale, mirrored or flat (a size of 0 on an axis) included.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};

  bool Cast(Vec3 origin, Vec3 dir, float radius, float maxDistance, float& distance) const override;
  Vec3 WorldCenter() const override;
  Vec3 ClosestPoint(Vec3 point) const override;

  // The box in the world: centre, unit axes and half extents along them. Shear from a scaled,
  // rotated parent is not kept; the box stays a box.
  struct Oriented {
    Vec3 center;
    Vec3 axis[3];
    float half[3];
  };
  Oriented WorldBox() const;
};

}  // namespace engine
