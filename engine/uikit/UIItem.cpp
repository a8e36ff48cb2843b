#include "engine/uikit/UIItem.h"

#include "engine/render/Camera.h"
#include "engine/uikit/UIManager.h"

namespace engine {

Camera* UIItem::touchCamera() const { return camera_.get(); }

void UIItem::SimulateClick() {
  if (!UIManager::inputEnabled() || !IsActiveAndEnabled()) return;
  // A handler may destroy the item at once; stop when it is gone.
  auto life = LifeToken();
  OnDown.Invoke();
  if (life.expired()) return;
  OnClick.Invoke();
  if (life.expired()) return;
  OnRelease.Invoke();
}

void UIItem::OnDisable() {
  // A disabled item raises nothing: its press just ends.
  if (!isPressed()) return;
  finger_ = -1;
  camera_ = Ref<Camera>();
  UIManager::Forget(this);
}

void UIItem::Press(int finger, Camera* camera) {
  finger_ = finger;
  camera_ = camera;
  OnDown.Invoke();
}

void UIItem::Release(bool over) {
  finger_ = -1;
  auto life = LifeToken();
  if (over) OnClick.Invoke();
  if (life.expired()) return;
  OnRelease.Invoke();
  if (life.expired()) return;
  camera_ = Ref<Camera>();
}

}  // namespace engine
