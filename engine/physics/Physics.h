// Ray and sphere casts against the colliders in the world. Colliders on the ignore-raycast layer
// are left out by the default mask; hits come nearest first, ties in collider creation order.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec3.h"
#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};  // where the ray meets the shape; for a sphere, the shape's point nearest its centre
  float distance = 0;

  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? collider->transform() : nullptr; }
  const std::string& tag() const;
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << layers::kIgnoreRaycast);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr Vec3 kForward{0, 0, 1};

  static bool LayerInMask(int layer, uint32_t mask) { return (mask >> (layer & 31)) & 1u; }

  // The nearest collider on the ray; false when nothing is hit.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                            uint32_t layerMask = kDefaultRaycastLayers);
  // Every collider that a sphere moving along the direction touches, those it overlaps at the
  // start first (distance 0).
  static std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
                                               uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
