/*
 * Fades the dim, switches the touch collider and fits the camera for the popup layer. ShowDummy
 * and HideDummy share one tween, so a new fade replaces the one still running. The collider
 * normally follows the fade: on as the dim starts to show, and to the requested state once it has
 * gone.
 */
#include "ui/popups/PopupCamera.h"

#include "app/input/InputBlockManager.h"
#include "engine/core/GameObject.h"

void PopupCamera::ShowDummy() {
  if (dummyTween.IsActive()) dummyTween.Kill(false);
  dummyTween = {};
  if (!dummySprite) return;
  dummyTween = dummySprite->SetAlpha(dummyAlpha, dummyShowTime);
  // With no running tween there is no start callback to rely on, so the collider is set directly.
  if (!dummyTween.IsActive()) {
    SetBlockColliderEnabled(true);
    return;
  }
  dummyTween.OnStart([this] { SetBlockColliderEnabled(true); }).OnComplete([this] { dummyTween = {}; }).SetLink(this);
}

void PopupCamera::HideDummy(bool blockColliderEnabled) {
  if (dummyTween.IsActive()) dummyTween.Kill(false);
  dummyTween = {};
  if (!dummySprite) {
    SetBlockColliderEnabled(blockColliderEnabled);
    return;
  }
  dummyTween = dummySprite->SetAlpha(0, dummyHideTime);
  if (!dummyTween.IsActive()) {
    SetBlockColliderEnabled(blockColliderEnabled);
    return;
  }
  dummyTween
      .OnComplete([this, blockColliderEnabled] {
        dummyTween = {};
        SetBlockColliderEnabled(blockColliderEnabled);
      })
      .SetLink(this);
}

bool PopupCamera::InputEnabled() const { return InputBlockManager::IsInputEnabled(); }

void PopupCamera::SetInputEnabled(bool enabled) { InputBlockManager::SetInputState(this, enabled); }

bool PopupCamera::BlockColliderEnabled() const { return dummyCollider && dummyCollider->enabled(); }

void PopupCamera::SetBlockColliderEnabled(bool enabled) {
  if (dummyCollider) dummyCollider->SetEnabled(enabled);
}

bool PopupCamera::CameraEnabled() const { return gameObject()->activeSelf(); }

void PopupCamera::SetCameraEnabled(bool enabled) { gameObject()->SetActive(enabled); }

void PopupCamera::ApplyCameraFit(CameraFit fit) {
  if (!camera) return;
  float aspect = camera->aspect();
  if (fit == CameraFit::FitWidth && aspect > 0) camera->orthographicSize = kReferenceHalfWidth / aspect;
  else camera->orthographicSize = kReferenceHalfHeight;
}
