// Placing objects: single position components, laying children out in a row or column, depth in
// the hierarchy, copying a template under a parent, and a curved move to a point.
#pragma once
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace Common {

class TransformExtensions {
 public:
  // Points a curved move samples per segment.
  static constexpr int kSplineResolution = 10;

  static void SetX(engine::Transform* t, float x);
  static void SetY(engine::Transform* t, float y);
  static void SetZ(engine::Transform* t, float z);
  static void SetXY(engine::Transform* t, float x, float y);
  static void SetXY(engine::Transform* t, engine::Vec2 p) { SetXY(t, p.x, p.y); }
  static void SetXY(engine::Transform* t, engine::Vec3 p) { SetXY(t, p.x, p.y); }
  static void SetLocalX(engine::Transform* t, float x);
  static void SetLocalY(engine::Transform* t, float y);
  static void SetLocalZ(engine::Transform* t, float z);
  static void SetLocalXY(engine::Transform* t, float x, float y);
  static void SetLocalXY(engine::Transform* t, engine::Vec2 p) { SetLocalXY(t, p.x, p.y); }
  static void SetLocalXY(engine::Transform* t, engine::Vec3 p) { SetLocalXY(t, p.x, p.y); }
  // In front of the camera: its world z + 1. Without a camera (and no main one) nothing moves.
  static void SetTopZ(engine::Transform* t, engine::Camera* camera = nullptr);

  static std::vector<engine::Transform*> GetChildsList(engine::Transform* t, bool onlyActive);
  // Children i of n at (1 - n) * offset / 2 + i * offset: a row (column) centred on 0.
  static void AlignChildsByX(engine::Transform* t, float offset, bool onlyActive);
  static void AlignChildsByY(engine::Transform* t, float offset, bool onlyActive);
  // Transforms from this one up to the root, itself included.
  static int GetDepthLevel(const engine::Transform* t);
  // A copy of `templ` under `t` at local position 0, scale 1; null when the template builds nothing.
  static engine::Transform* InstantiateAsChild(engine::Transform* t, const engine::Prefab& templ);

  // [midpoint, target]: the midpoint sits halfway across, raised or lowered at random.
  static std::vector<engine::Vec3> GetPathToPosition(const engine::Transform* t, engine::Vec3 target);
  // Along GetPathToPosition to (end x, end y, current z) in `time` seconds.
  static engine::tween::Tween MoveBySpline(engine::Transform* t, engine::Vec3 endPoint, float time);
};

}  // namespace Common
