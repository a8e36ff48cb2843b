// Base of the shapes that rays and sphere casts hit. A collider takes part while its component is
// enabled and its object active; every live collider is listed in creation order, so casts that
// tie on distance come back in a stable order.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Distance along the unit direction `dir` from `origin` to the first point where a sphere of
  // `radius` touches this shape, or false. A sphere that already touches it at the start gives 0;
  // a ray (radius 0) that starts inside gives no hit.
  virtual bool Cast(Vec3 origin, Vec3 dir, float radius, float maxDistance, float& distance) const = 0;
  // The centre of the shape in world space.
  virtual Vec3 WorldCenter() const = 0;
  // The point of the shape nearest to `point` (the point itself when inside).
  virtual Vec3 ClosestPoint(Vec3 point) const = 0;

  // Whether casts see it now: enabled, on an active object, not destroyed.
  bool Participates() const;
  uint64_t creationIndex() const { return creationIndex_; }

  static const std::vector<Collider*>& AllColliders();

 private:
  uint64_t creationIndex_;
};

}  // namespace engine
