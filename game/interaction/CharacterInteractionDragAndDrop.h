// Dragging the character of the interaction scene onto its hot-spots: the drop plays the
// hot-spot's next animation and the character flies home, ready for the next drag. While it is
// dragged the character leans with the finger, and wobbles out after it.
#pragma once
#include "engine/core/Vec3.h"
#include "game/interaction/CharacterInteractionTarget.h"
#include "game/tutorial/ITutorialObject.h"
#include "ui/dragdrop/AbstractDragAndDropItem.h"

class CharacterInteractionCharacter;

namespace engine {
class Transform;
}  // namespace engine
namespace Common::Tutorial {
class AbstractTutorialObject;
}

class CharacterInteractionDragAndDrop : public AbstractDragAndDropItem<int, CharacterInteractionTarget>,
                                        public Common::Tutorial::ITutorialObject {
 public:
  static constexpr float MaxMovementVelocity = 1;
  static constexpr const char* DragForceXProperty = "DragInput_X";
  static constexpr const char* DragForceYProperty = "DragInput_Y";
  static constexpr const char* DragPropertyX = "DragSwitch_X";
  static constexpr const char* DragPropertyY = "DragSwitch_Y";
  // Lifted towards the camera while dragged, so it passes in front of the scene.
  static constexpr float kDragLocalZ = -10;
  static constexpr float kMoveGain = 5;
  static constexpr float kRadiusFollow = 0.2f;
  static constexpr float kWobbleSpeed = 4;
  static constexpr float kStillRadius = 0.01f;
  static constexpr float kStartForce = 0.01f;
  static constexpr int kLeanLayer = 1;
  static constexpr int kStretchLayer = 2;
  static constexpr float kStretchLayerWeight = 0.5f;

  // Template values. Left null, the character on the same object.
  CharacterInteractionCharacter* _character = nullptr;
  engine::Transform* _raycastPos = nullptr;  // optional
  // Optional drag hint on this object: enabled (counting the child's idle time) while the hint is
  // armed and the character is not dragged; held back while it plays an animation (a drop then
  // plays nothing).
  Common::Tutorial::AbstractTutorialObject* _dragTutorial = nullptr;

  bool IsAvailable() const override;
  engine::Transform* TutorialTarget() const override { return _tutorialTarget; }

  void Awake() override;
  void Update() override;

  void ShowDragTutorial(engine::Transform* target);
  bool DragTutorialArmed() const { return _tutorialTarget != nullptr; }
  engine::Vec3 GetCastPoint() const override;

  // The wobble, for tests and the hint.
  float CurrentForceX() const { return _currentForceX; }
  float CurrentForceY() const { return _currentForceY; }
  float RadiusX() const { return _radiusX; }

 protected:
  void StartDrag() override;
  void OnDrag() override;
  void EndDrag() override;
  void OnTargetPlace(CharacterInteractionTarget* target) override;

 private:
  void Wobble(float dt);
  void SetDragTutorial(bool shown);
  void HoldBackDragTutorial(bool held);
  bool Animating() const;

  float _currentForceX = kStartForce;
  float _currentForceY = kStartForce;
  bool _ignoreAngleCalculation = true;
  float _sinAngle = 0;
  float _radiusX = 0;
  float _radiusY = 0;
  engine::Vec3 _previousPos{};
  bool _isAvailable = true;
  engine::Transform* _tutorialTarget = nullptr;
  bool _placed = false;
};
