/*
 * Answers ray and sphere queries through one shared Cast, which checks the input, asks each
 * eligible collider for its contact distance and sorts the hits. Raycast keeps the first of them,
 * while the other two return the whole list.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// tag() returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoTag;

std::vector<RaycastHit> Cast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t mask,
                             const char* what) {
  std::vector<RaycastHit> hits;
  float len = direction.Length();
  // The comparisons here and below are written negated so that NaN, which fails every comparison,
  // is caught as well.
  if (!(len > 1e-12f) || !std::isfinite(len)) {
    Log::Error(std::string("physics: ") + what + " with a zero or invalid direction finds nothing");
    return hits;
  }
  if (!(radius >= 0)) {
    Log::Error(std::string("physics: ") + what + " with a negative radius is cast as a ray");
    radius = 0;
  }
  if (!(maxDistance >= 0)) return hits;
  // Colliders expect a unit direction; with it, their distances are world units whatever the
  // length the caller passed.
  Vec3 dir = direction / len;
  // Copied: a collider destroyed while hits are used must not break the walk.
  std::vector<Collider*> all = Collider::AllColliders();
  for (Collider* c : all) {
    // Participates comes first because it also establishes that there is a game object to read the
    // layer from.
    if (!c->Participates() || !Physics::LayerInMask(c->gameObject()->layer(), mask)) continue;
    float d = 0;
    if (!c->Cast(origin, dir, radius, maxDistance, d)) continue;
    Vec3 centre = origin + dir * d;
    // For a sphere, centre is where its middle stands at contact. A radius of 1 moving along x
    // towards a face at x = 5 gives d = 4 and centre 4, and ClosestPoint then yields 5.
    hits.push_back({c, radius > 0 ? c->ClosestPoint(centre) : centre, d});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->creationIndex() < b.collider->creationIndex();
  });
  return hits;
}

}  // namespace

const std::string& RaycastHit::tag() const { return collider ? collider->gameObject()->tag() : kNoTag; }

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  auto hits = Cast(origin, 0, direction, maxDistance, layerMask, "raycast");
  if (hits.empty()) return false;
  // On a miss the caller's hit is left as it was.
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask) {
  return Cast(origin, 0, direction, maxDistance, layerMask, "raycast");
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               uint32_t layerMask) {
  return Cast(origin, radius, direction, maxDistance, layerMask, "sphere cast");
}

}  // namespace engine
