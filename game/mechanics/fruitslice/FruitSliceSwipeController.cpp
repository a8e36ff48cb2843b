/*
 * Turns a held finger or mouse button into popped fruits. The pointer's screen position becomes a
 * world point, the trail moves there, and the path from the previous point is walked in short
 * steps with one raycast at each. The last point walked is kept between frames, so a new press has
 * to reset it before the walk. Touch and mouse input share the same follow and stop steps, and the
 * per-frame update runs the touch one until the swipe is stopped.
 */
#include "game/mechanics/fruitslice/FruitSliceSwipeController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/mechanics/fruitslice/SliceableFruit.h"

namespace Games::FruitSlice {
using engine::Vec3;

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
  const Vec3 d = to - from;
  const float length = d.Length();
  // Returning `to` itself rather than a computed sum lets ProcessSwype end its loop on an exact
  // comparison.
  if (length <= maxDelta || length == 0) return to;
  return from + d * (maxDelta / length);
}
}  // namespace

void FruitSliceSwipeController::Update() {
  if (!_swypeStopped) MobileInput();
}

void FruitSliceSwipeController::Follow(Vec3 screen, bool began) {
  if (!_mainCamera) return;
  // Where the camera's ray under the finger starts.
  const Vec3 point = _mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
  if (_trail) {
    engine::Transform* t = _trail->transform();
    // The trail keeps its own z, so following the finger doesn't change its depth.
    t->SetPosition({point.x, point.y, t->position().z});
    if (!_trail->emitting) {
      // Old points are cleared first, or the new trail would be joined to where the last one
      // ended.
      _trail->Clear();
      _trail->emitting = true;
    }
  }
  // A new press starts at its own point; otherwise everything between the last swipe's end and
  // this touch would be tested.
  if (began) _previousScreenCoords = point;
  ProcessSwype(point);
}

void FruitSliceSwipeController::StopTrail() {
  if (_trail) _trail->emitting = false;
}

void FruitSliceSwipeController::MobileInput() {
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    // A touch can still be listed in the frame it ends, so the phase is checked as well as the
    // count.
    if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) {
      Follow({touch.position.x, touch.position.y, 0}, touch.phase == engine::TouchPhase::Began);
      return;
    }
  }
  StopTrail();
}

void FruitSliceSwipeController::StandaloneInput() {
  using engine::Input;
  if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) {
    Follow(Input::mousePosition(), Input::GetMouseButtonDown(0));
    return;
  }
  StopTrail();
}

// From x = 0 to x = 1.2 the tests fall at 0.5, 1.0 and 1.2, which returns 3. A finger that stays
// still costs one test.
int FruitSliceSwipeController::ProcessSwype(Vec3 point) {
  // A point that is not a number ends nothing well: it is not followed.
  if (!Finite(point)) return 0;
  if (!Finite(_previousScreenCoords)) _previousScreenCoords = point;
  int tests = 0;
  for (;;) {
    const float before = Vec3::Distance(_previousScreenCoords, point);
    _previousScreenCoords = MoveTowards(_previousScreenCoords, point, kSwipeStep);
    ++tests;
    engine::RaycastHit hit;
    // Only this test point's hit counts: a collider found earlier may be enabled again by now.
    _raycastHits[0] =
        engine::Physics::Raycast(_previousScreenCoords, engine::Physics::kForward, hit) ? hit.collider : nullptr;
    for (const engine::Ref<engine::Collider>& h : _raycastHits) {
      engine::Collider* collider = h.get();
      if (!collider || !collider->Participates()) continue;
      if (auto* fruit = collider->gameObject()->GetComponent<SliceableFruit>()) fruit->PopFruit();
    }
    if (_previousScreenCoords == point) break;
    // Floats too far apart for a half-unit step to tell: stop instead of circling for ever.
    if (!(Vec3::Distance(_previousScreenCoords, point) < before)) break;
  }
  return tests;
}

}  // namespace Games::FruitSlice
