/*
 * Keeps the list of live colliders that the casts walk: the constructor appends and the destructor
 * removes without disturbing the rest, so the list stays in creation order.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// A static inside a function is built on first use, so it is ready even for a collider constructed
// during static initialisation.
std::vector<Collider*>& Registry() {
  static std::vector<Collider*> all;
  return all;
}
uint64_t g_nextIndex = 1;
}  // namespace

Collider::Collider() : creationIndex_(g_nextIndex++) { Registry().push_back(this); }

Collider::~Collider() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool Collider::Participates() const { return !IsDestroyed() && gameObject() && IsActiveAndEnabled(); }

const std::vector<Collider*>& Collider::AllColliders() { return Registry(); }

}  // namespace engine
