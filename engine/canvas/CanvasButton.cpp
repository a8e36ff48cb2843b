/*
 * Tracks one press and shows it as a tint on the target graphic. Changes of state go through
 * ApplyLook, and the look is updated before listeners are called.
 */
#include "engine/canvas/CanvasButton.h"

#include "engine/canvas/CanvasGraphic.h"
#include "engine/core/GameObject.h"

namespace engine {

void CanvasButton::SetInteractable(bool on) {
  interactable_ = on;
  // Dropping the press here means the later Release raises neither OnUp nor OnClick.
  if (!on) pressed_ = false;
  ApplyLook();
}

void CanvasButton::SetTarget(CanvasGraphic* target) {
  // The old graphic would otherwise keep the pressed or disabled tint.
  if (CanvasGraphic* old = this->target()) old->SetButtonTint(Color::White());
  target_ = target;
  targetLife_ = target ? target->LifeToken() : std::weak_ptr<void>{};
  ApplyLook();
}

CanvasGraphic* CanvasButton::target() const {
  // A chosen target that has died gives null, not the object's own graphic.
  if (target_) return targetLife_.expired() ? nullptr : target_;
  return gameObject() ? gameObject()->GetComponent<CanvasGraphic>() : nullptr;
}

void CanvasButton::Press() {
  if (!interactable_ || !IsActiveAndEnabled()) return;
  pressed_ = true;
  ApplyLook();
  OnDown.Invoke();
}

void CanvasButton::Release(bool click) {
  bool was = pressed_;
  pressed_ = false;
  ApplyLook();
  if (was) OnUp.Invoke();
  // Checked after OnUp, whose listeners may have disabled the button.
  if (was && click && interactable_ && IsActiveAndEnabled()) OnClick.Invoke();
}

void CanvasButton::OnDisable() {
  pressed_ = false;
  ApplyLook();
}

void CanvasButton::ApplyLook() {
  CanvasGraphic* g = target();
  if (!g) return;
  g->SetButtonTint(!interactable_ ? disabledTint : pressed_ ? pressedTint : normalTint);
}

}  // namespace engine
