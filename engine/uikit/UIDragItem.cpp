/*
 * Moves an object with the finger that holds its UIItem. The item's down event starts a drag,
 * which records the grab offset and subscribes Follow to the manager's input update; the release
 * event or disabling the component ends it and drops that subscription. Because the update is
 * raised after touches are dispatched, Follow already runs in the frame of the press.
 */
#include "engine/uikit/UIDragItem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIManager.h"

namespace engine {

void UIDragItem::Awake() {
  if (!uiItem) uiItem = gameObject()->GetComponent<UIItem>();
  item_ = uiItem;
}

void UIDragItem::OnEnable() {
  UIItem* item = item_.get();
  if (!item) return;
  downHandle_ = item->OnDown.Add([this] { Begin(); });
  releaseHandle_ = item->OnRelease.Add([this] { End(); });
}

void UIDragItem::OnDisable() {
  if (UIItem* item = item_.get()) {
    item->OnDown.Remove(downHandle_);
    item->OnRelease.Remove(releaseHandle_);
  }
  downHandle_ = releaseHandle_ = 0;
  // Ends a drag without raising OnRelease.
  StopFollowing();
}

bool UIDragItem::FingerWorldPoint(Vec3& out) const {
  UIItem* item = item_.get();
  if (!item) return false;
  const Touch* touch = Input::FindTouch(item->fingerId());
  Camera* cam = item->touchCamera();
  if (!touch || !cam) return false;
  Transform* ct = cam->transform();
  Vec3 forward = ct->rotation() * Vec3{0, 0, 1};
  // Distance along the camera's view direction, so the finger's point lands at the object's depth:
  // camera z -10 facing +z, object z 0, depth 10.
  float depth = Vec3::Dot(transform()->position() - ct->position(), forward);
  out = cam->ScreenToWorldPoint({touch->position.x, touch->position.y, depth});
  return true;
}

void UIDragItem::Begin() {
  Vec3 finger;
  if (!FingerWorldPoint(finger)) return;  // a simulated click has no finger to follow
  pointerOffset = transform()->position() - finger;
  pointerOffset.z = 0;
  dragging_ = true;
  if (!updateHandle_) updateHandle_ = UIManager::OnInputUpdate().Add([this] { Follow(); });
  OnDown.Invoke();
}

void UIDragItem::Follow() {
  Vec3 finger;
  if (!dragging_ || !FingerWorldPoint(finger)) return;
  Vec3 now = transform()->position();
  Vec3 next{finger.x + pointerOffset.x, finger.y + pointerOffset.y, now.z};
  // A finger that rests raises no OnDrag.
  if (next == now) return;
  transform()->SetPosition(next);
  OnDrag.Invoke();
}

void UIDragItem::End() {
  if (!dragging_) return;
  StopFollowing();
  OnRelease.Invoke();
}

void UIDragItem::StopFollowing() {
  dragging_ = false;
  if (updateHandle_) UIManager::OnInputUpdate().Remove(updateHandle_);
  updateHandle_ = 0;
}

}  // namespace engine
