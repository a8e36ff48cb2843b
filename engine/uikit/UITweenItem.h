// Press feedback of the UI toolkit: shrinks its object while the UIItem (its own, or the nearest
// one above it) is held and grows it back on release, over a short linear step.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"

namespace engine {

class UIItem;

class UITweenItem : public Component {
 public:
  static constexpr float kDefaultPressScale = 0.9f;
  static constexpr float kDefaultDuration = 0.1f;

  UIItem* uiItem = nullptr;
  Vec3 onDownScale{kDefaultPressScale, kDefaultPressScale, kDefaultPressScale};  // times the rest scale
  float tweenDuration = kDefaultDuration;                                        // seconds; 0 or less switches at once

  bool pressedLook() const { return pressed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();

  Ref<UIItem> item_;
  EventHandle downHandle_ = 0, releaseHandle_ = 0;
  Vec3 restScale_{1, 1, 1};
  float progress_ = 0;  // 0 at rest, 1 fully pressed
  bool pressed_ = false;
};

}  // namespace engine
