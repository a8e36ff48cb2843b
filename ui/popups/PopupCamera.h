// The popup layer's camera: draws the popups over the scene, fades the dim behind window popups,
// owns the collider that swallows touches meant for the scene, and blocks input while popups move.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "ui/popups/PopupScreenSettings.h"
#include "ui/sprites/UniversalSprite.h"

class PopupCamera : public engine::Component {
 public:
  static constexpr float kDefaultDummyAlpha = 0.7f;
  static constexpr float kDefaultDummyShowTime = 0.2f;
  static constexpr float kDefaultDummyHideTime = 0.1f;
  // Popups are laid out on a 2048 x 1152 portrait reference at 100 pixels per unit.
  static constexpr float kReferenceHalfHeight = 10.24f;
  static constexpr float kReferenceHalfWidth = 5.76f;

  engine::Camera* camera = nullptr;
  float dummyAlpha = kDefaultDummyAlpha;
  float dummyShowTime = kDefaultDummyShowTime;
  float dummyHideTime = kDefaultDummyHideTime;
  UniversalSprite* dummySprite = nullptr;
  engine::Collider* dummyCollider = nullptr;

  virtual void ShowDummy();
  virtual void HideDummy(bool blockColliderEnabled);

  // Reads the global input state; writing false makes this camera an input blocker.
  bool InputEnabled() const;
  void SetInputEnabled(bool enabled);
  bool BlockColliderEnabled() const;
  void SetBlockColliderEnabled(bool enabled);
  bool CameraEnabled() const;
  void SetCameraEnabled(bool enabled);

  // Our engine camera plays the toolkit camera and the toolkit UI camera too.
  engine::Camera* Camera() const { return camera; }
  engine::Camera* ToolkitCamera() const { return camera; }
  engine::Camera* ToolkitUICamera() const { return camera; }

  // Fits the reference picture to the screen by its height or by its width.
  void ApplyCameraFit(CameraFit fit);

  bool IsDummyFading() const { return dummyTween.IsActive(); }

 private:
  engine::tween::Tween dummyTween;
};
