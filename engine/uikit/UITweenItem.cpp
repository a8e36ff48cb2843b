/*
 * Eases a transform between its rest scale and a pressed scale. The down and release events merely
 * flip pressed_; Update then moves progress_ towards 1 or 0, and Apply turns it into a scale. The
 * rest scale is captured once in Awake, and OnDisable snaps back to it.
 */
#include "engine/uikit/UITweenItem.h"

#include <algorithm>

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/uikit/UIItem.h"

namespace engine {

void UITweenItem::Awake() {
  if (!uiItem) uiItem = gameObject()->GetComponentInParent<UIItem>();
  item_ = uiItem;
  restScale_ = transform()->localScale();
}

void UITweenItem::OnEnable() {
  UIItem* item = item_.get();
  if (!item) return;
  downHandle_ = item->OnDown.Add([this] { pressed_ = true; });
  releaseHandle_ = item->OnRelease.Add([this] { pressed_ = false; });
}

void UITweenItem::OnDisable() {
  if (UIItem* item = item_.get()) {
    item->OnDown.Remove(downHandle_);
    item->OnRelease.Remove(releaseHandle_);
  }
  downHandle_ = releaseHandle_ = 0;
  // A disabled feedback must not leave the object shrunk.
  pressed_ = false;
  progress_ = 0;
  Apply();
}

void UITweenItem::Update() {
  float target = pressed_ ? 1.0f : 0.0f;
  if (progress_ == target) return;
  float dt = CurrentWorld::clock().unscaledDeltaTime();
  float step = tweenDuration > 0 ? dt / tweenDuration : 1.0f;
  // The clamp lands exactly on the target, which the equality test above relies on to stop. A
  // 0.025 s frame of a 0.1 s tween moves progress_ by 0.25.
  progress_ = target > progress_ ? std::min(target, progress_ + step) : std::max(target, progress_ - step);
  Apply();
}

void UITweenItem::Apply() {
  Vec3 pressedScale = Vec3::Scale(restScale_, onDownScale);
  transform()->SetLocalScale(Vec3::Lerp(restScale_, pressedScale, progress_));
}

}  // namespace engine
