/*
 * Passes a held finger on to the stroke set. The UI item's press and release events switch
 * tracking on and off, and in between each frame moves the drawing position and offers the set the
 * dots under the finger.
 */
#include "game/mechanics/pointsconnection/PointsConnectionInput.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/uikit/UIItem.h"
#include "game/mechanics/pointsconnection/AbstractPointsConnectionSegment.h"
#include "game/mechanics/pointsconnection/PointsConnectionSet.h"

namespace GameMechanicsStorage::PointsConnection {

void PointsConnectionInput::OnEnable() {
  if (!_uiItem) return;
  _uiItem->OnDown.Add([this] { OnPressed(); }, this);
  _uiItem->OnRelease.Add([this] { OnReleased(); }, this);
}

void PointsConnectionInput::OnDisable() {
  if (!_uiItem) return;
  _uiItem->OnDown.RemoveOwner(this);
  _uiItem->OnRelease.RemoveOwner(this);
}

// Follows the finger that holds the item, not just the first touch. On false, `screen` is left
// unset.
bool PointsConnectionInput::PointerPosition(engine::Vec3& screen) const {
  if (!_uiItem) return false;
  const engine::Touch* touch = engine::Input::FindTouch(_uiItem->fingerId());
  if (!touch) return false;
  screen = {touch->position.x, touch->position.y, 0};
  return true;
}

void PointsConnectionInput::Track() {
  if (!_strokeSet || !_strokeSet->Camera()) return;
  engine::Vec3 screen;
  if (!PointerPosition(screen)) return;
  engine::Camera* camera = _strokeSet->Camera();
  const engine::Vec3 world = camera->ScreenToWorldPoint(screen);
  // The line's end moves first, so the set already has the current position when a dot is offered.
  _strokeSet->SetDrawingPos(world);
  // The ray follows the camera's own view direction, so a turned camera still hits what is under
  // the finger.
  const engine::Vec3 forward = camera->transform()->rotation() * engine::Physics::kForward;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(world, forward, engine::Physics::kInfinity, _layerMask)) {
    if (auto* dot = hit.gameObject() ? hit.gameObject()->GetComponent<AbstractPointsConnectionSegment>() : nullptr)
      _strokeSet->Connect(dot);
  }
}

void PointsConnectionInput::Update() {
  if (_isPressed) Track();
}

void PointsConnectionInput::OnPressed() {
  if (_isPressed) return;
  _isPressed = true;
  if (!_strokeSet || !_strokeSet->Camera()) return;
  engine::Vec3 screen;
  // Sets the position at once, without waiting for the next Update.
  if (PointerPosition(screen)) _strokeSet->SetDrawingPos(_strokeSet->Camera()->ScreenToWorldPoint(screen));
}

void PointsConnectionInput::OnReleased() {
  if (!_isPressed) return;
  if (_strokeSet) _strokeSet->ReleaseDrawing();
  _isPressed = false;
}

}  // namespace GameMechanicsStorage::PointsConnection
