#include "game/interaction/CharacterInteractionDragAndDrop.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/interaction/CharacterInteractionCharacter.h"
#include "game/tutorial/SceneHints.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialObjects.h"

namespace {
// As the engine's lerp does for the wobble: t is clamped to 0..1.
float LerpClamped(float a, float b, float t) { return engine::math::Lerp(a, b, engine::math::Clamp01(t)); }
// Zero counts as positive, as the wobble's angle step expects.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
}  // namespace

void CharacterInteractionDragAndDrop::Awake() {
  AbstractDragAndDropItem::Awake();
  if (!_character) _character = gameObject()->GetComponent<CharacterInteractionCharacter>();
  if (!_character)
    engine::Log::Error("CharacterInteractionDragAndDrop '" + gameObject()->name() +
                       "': no character; drops play nothing");
}

bool CharacterInteractionDragAndDrop::IsAvailable() const {
  auto* self = const_cast<CharacterInteractionDragAndDrop*>(this);
  engine::Collider* collider = self->Collider();
  return _isAvailable && collider && collider->enabled() && !IsDrag();
}

bool CharacterInteractionDragAndDrop::Animating() const { return _character && _character->IsAnimating(); }

void CharacterInteractionDragAndDrop::Update() {
  AbstractDragAndDropItem::Update();
  Wobble(engine::CurrentWorld::clock().deltaTime());
  // A drag takes the hint away and a release gives it back. While the scene's own animations play
  // (the play button presses itself) a drop would play nothing, so the hint is held back and a
  // shown one goes, but the child's idle time keeps counting.
  SetDragTutorial(_tutorialTarget && !IsDrag());
  HoldBackDragTutorial(Animating());
}

engine::Vec3 CharacterInteractionDragAndDrop::GetCastPoint() const {
  return _raycastPos ? _raycastPos->position() : AbstractDragAndDropItem::GetCastPoint();
}

void CharacterInteractionDragAndDrop::StartDrag() {
  _previousPos = transform()->localPosition();
  if (engine::Animator* animator = _character ? _character->Animator() : nullptr;
      animator && animator->HasController()) {
    animator->SetBool(DragPropertyX, true);
    animator->SetBool(DragPropertyY, true);
  }
  SetDragTutorial(false);
  engine::Vec3 p = transform()->localPosition();
  p.z = kDragLocalZ;
  transform()->SetLocalPosition(p);
}

void CharacterInteractionDragAndDrop::OnDrag() {
  const engine::Vec3 p = transform()->localPosition();
  const float dx = std::clamp((p.x - _previousPos.x) * kMoveGain, -MaxMovementVelocity, MaxMovementVelocity);
  const float dy = std::clamp((p.y - _previousPos.y) * kMoveGain, -MaxMovementVelocity, MaxMovementVelocity);
  _previousPos = p;
  const bool moving = dx != 0 || dy != 0;
  if (std::abs(dx) > std::abs(_currentForceX)) _radiusX = LerpClamped(_radiusX, dx, kRadiusFollow);
  if (std::abs(dy) > std::abs(_currentForceY)) _radiusY = LerpClamped(_radiusY, dy, kRadiusFollow);
  _ignoreAngleCalculation = (moving && std::abs(_radiusX) > kStillRadius) || std::abs(_radiusX) < kStillRadius;
  AbstractDragAndDropItem::OnDrag();
}

void CharacterInteractionDragAndDrop::Wobble(float dt) {
  _currentForceX = _radiusX * std::cos(_sinAngle);
  _currentForceY = _radiusY * std::cos(_sinAngle);
  engine::Animator* animator = _character ? _character->Animator() : nullptr;
  if (animator && !animator->HasController()) animator = nullptr;
  constexpr float kTwoPi = 2 * engine::kPi;
  if (_ignoreAngleCalculation) {
    const float step = std::abs(Sign(_radiusX) * engine::kPi * dt * kWobbleSpeed * LerpClamped(1, 2, _radiusX));
    _sinAngle = MoveTowards(_sinAngle, 0, step);
  } else {
    _radiusX = LerpClamped(_radiusX, 0, dt * kWobbleSpeed);
    _radiusY = LerpClamped(_radiusY, 0, dt * kWobbleSpeed);
    if (animator) {
      animator->SetLayerWeight(kLeanLayer, 1);
      animator->SetLayerWeight(kStretchLayer, kStretchLayerWeight);
    }
    _sinAngle = std::fmod(_sinAngle - Sign(_radiusX) * engine::kPi * dt * kWobbleSpeed, kTwoPi);
  }
  if (animator) {
    animator->SetFloat(DragForceXProperty, _currentForceX);
    animator->SetFloat(DragForceYProperty, _currentForceY);
  }
}

void CharacterInteractionDragAndDrop::EndDrag() {
  if (engine::Animator* animator = _character ? _character->Animator() : nullptr;
      animator && animator->HasController()) {
    animator->SetBool(DragPropertyX, false);
    animator->SetBool(DragPropertyY, false);
  }
  // A finger let go mid-move would otherwise leave the character leaning until the next drag.
  _ignoreAngleCalculation = std::abs(_radiusX) < kStillRadius;
  _placed = false;
  AbstractDragAndDropItem::EndDrag();
  if (!_placed && _tutorialTarget) SetDragTutorial(true);
}

void CharacterInteractionDragAndDrop::OnTargetPlace(CharacterInteractionTarget* target) {
  _placed = true;
  // Placed items of the drag base stay put; the character goes home so the next drag works.
  GoToOriginPos();
  if (!_character) return;
  if (_character->IsAnimating()) {
    engine::Log::Info("CharacterInteractionDragAndDrop: dropped on '" + target->gameObject()->name() +
                      "' while an animation plays; ignored");
    return;
  }
  _character->LaunchAnimation(target->AnimationType());
  _tutorialTarget = nullptr;
  OnTutorAction.Invoke();
  // The drag's start took the hint away, so it no longer hears that; the drop is still the
  // child's right action, which restarts every idle count of the scene.
  if (_dragTutorial && !_dragTutorial->enabled())
    if (Common::Tutorial::TutorialController* hints = _dragTutorial->Controller()) hints->RightAction();
  SetDragTutorial(false);
}

void CharacterInteractionDragAndDrop::ShowDragTutorial(engine::Transform* target) {
  _tutorialTarget = target;
  SetDragTutorial(true);
}

void CharacterInteractionDragAndDrop::SetDragTutorial(bool shown) {
  // Disabling the hint hides a hand it shows and leaves the idle count where it was.
  if (_dragTutorial && _dragTutorial->enabled() != shown) _dragTutorial->SetEnabled(shown);
}

void CharacterInteractionDragAndDrop::HoldBackDragTutorial(bool held) {
  auto* hint = dynamic_cast<Common::Tutorial::CharacterInteractionDragAndDropTutorial*>(_dragTutorial);
  if (!hint) return;
  hint->_heldBack = held;
  Common::Tutorial::TutorialController* hints = held ? hint->Controller() : nullptr;
  if (hints && hints->CurrentTutorialObject() == hint) hints->HideTutorial();
}
