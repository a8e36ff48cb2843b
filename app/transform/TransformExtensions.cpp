/*
 * Reads a transform's position, replaces the components asked for and writes the whole vector
 * back, in world or local space. The row and column layouts build on this: GetChildsList picks the
 * children, AlignedAt computes each slot, and a local setter moves the child on one axis. The
 * curved move takes its route from GetPathToPosition and hands it to the engine's tween.
 */
#include "app/transform/TransformExtensions.h"

#include "app/random/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Common {

using engine::Transform;
using engine::Vec3;

void TransformExtensions::SetX(Transform* t, float x) {
  Vec3 p = t->position();
  t->SetPosition({x, p.y, p.z});
}
void TransformExtensions::SetY(Transform* t, float y) {
  Vec3 p = t->position();
  t->SetPosition({p.x, y, p.z});
}
void TransformExtensions::SetZ(Transform* t, float z) {
  Vec3 p = t->position();
  t->SetPosition({p.x, p.y, z});
}
void TransformExtensions::SetXY(Transform* t, float x, float y) { t->SetPosition({x, y, t->position().z}); }
void TransformExtensions::SetLocalX(Transform* t, float x) {
  Vec3 p = t->localPosition();
  t->SetLocalPosition({x, p.y, p.z});
}
void TransformExtensions::SetLocalY(Transform* t, float y) {
  Vec3 p = t->localPosition();
  t->SetLocalPosition({p.x, y, p.z});
}
void TransformExtensions::SetLocalZ(Transform* t, float z) {
  Vec3 p = t->localPosition();
  t->SetLocalPosition({p.x, p.y, z});
}
void TransformExtensions::SetLocalXY(Transform* t, float x, float y) {
  t->SetLocalPosition({x, y, t->localPosition().z});
}

void TransformExtensions::SetTopZ(Transform* t, engine::Camera* camera) {
  if (!camera) camera = engine::Camera::Main();
  if (!camera) {
    engine::Log::Error("SetTopZ: no camera for '" + t->gameObject()->name() + "'; z left as it is");
    return;
  }
  SetZ(t, camera->transform()->position().z + 1);
}

std::vector<Transform*> TransformExtensions::GetChildsList(Transform* t, bool onlyActive) {
  std::vector<Transform*> out;
  for (Transform* child : t->children())
    if (!onlyActive || child->gameObject()->activeSelf()) out.push_back(child);
  return out;
}

namespace {
// Three children at offset 2 start at (1 - 3) * 2 / 2 = -2 and land on -2, 0 and 2. The count
// becomes a float before the subtraction, because 1 - n in size_t would wrap for n above 1.
float AlignedAt(size_t i, size_t n, float offset) {
  return (1.0f - static_cast<float>(n)) * offset / 2.0f + static_cast<float>(i) * offset;
}
}  // namespace

// Slots are counted over the filtered list, so a skipped inactive child leaves no gap and keeps
// its old place.
void TransformExtensions::AlignChildsByX(Transform* t, float offset, bool onlyActive) {
  auto children = GetChildsList(t, onlyActive);
  for (size_t i = 0; i < children.size(); ++i) SetLocalX(children[i], AlignedAt(i, children.size(), offset));
}

void TransformExtensions::AlignChildsByY(Transform* t, float offset, bool onlyActive) {
  auto children = GetChildsList(t, onlyActive);
  for (size_t i = 0; i < children.size(); ++i) SetLocalY(children[i], AlignedAt(i, children.size(), offset));
}

// A root counts as 1, and null as 0.
int TransformExtensions::GetDepthLevel(const Transform* t) {
  int depth = 0;
  for (; t; t = t->parent()) ++depth;
  return depth;
}

Transform* TransformExtensions::InstantiateAsChild(Transform* t, const engine::Prefab& templ) {
  engine::GameObject* go = templ.Build(t);
  if (!go) return nullptr;
  Transform* copy = go->transform();
  if (copy->parent() != t) copy->SetParent(t);
  // Local values are relative to the parent, so they are set only once the copy hangs under t.
  copy->SetLocalScale(Vec3::One());
  copy->SetLocalPosition(Vec3::Zero());
  return copy;
}

// The sign of r1 picks up or down, and r2 sets how far. From y 0 to y 4, half is 2, so the
// midpoint lands between 3 and 4 or between 0 and 1. With equal heights half is 0 and the path
// does not bend.
std::vector<Vec3> TransformExtensions::GetPathToPosition(const Transform* t, Vec3 target) {
  float r1 = Random::Range(-1.0f, 1.0f);
  float r2 = Random::Range(0.5f, 1.0f);
  Vec3 current = t->position();
  float half = (target.y - current.y) * 0.5f;
  float side = r1 > 0 ? 1.0f : -1.0f;
  Vec3 mid{current.x + (target.x - current.x) * 0.5f, current.y + half + side * half * r2, target.z};
  return {mid, target};
}

engine::tween::Tween TransformExtensions::MoveBySpline(Transform* t, Vec3 endPoint, float time) {
  Vec3 end{endPoint.x, endPoint.y, t->position().z};
  return engine::tween::Path(t, GetPathToPosition(t, end), time, kSplineResolution);
}

}  // namespace Common
