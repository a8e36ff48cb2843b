// A canvas button: a touch that goes down on it and lifts on it clicks it. While held it shows its
// pressed look and while disabled its disabled look, both tints laid over its target graphic (the
// graphic on its own object unless one is set). A disabled button still takes the touch, so what
// lies under it never gets it, but it does not click.
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class CanvasGraphic;

class CanvasButton : public Component {
 public:
  Event<> OnClick;
  // A touch went down on it, and that touch let go (whether it clicked or not).
  Event<> OnDown;
  Event<> OnUp;

  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool isPressed() const { return pressed_; }

  // Null: the graphic on this object.
  void SetTarget(CanvasGraphic* target);
  CanvasGraphic* target() const;

  // The canvas input calls these; a release that clicks raises OnClick once.
  void Press();
  void Release(bool click);

  void OnEnable() override { ApplyLook(); }
  void OnDisable() override;

 private:
  void ApplyLook();

  bool interactable_ = true;
  bool pressed_ = false;
  CanvasGraphic* target_ = nullptr;
  std::weak_ptr<void> targetLife_;
};

}  // namespace engine
