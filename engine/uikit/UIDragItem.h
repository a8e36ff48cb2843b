// The UI toolkit's drag component: while its UIItem is held, the object follows the finger,
// keeping the offset it was grabbed at (`pointerOffset`, which callers may change mid-drag).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"

namespace engine {

class Camera;
class UIItem;

class UIDragItem : public Component {
 public:
  UIItem* uiItem = nullptr;  // the item on the same object unless set
  Vec3 pointerOffset{};      // object position minus the finger's world point

  Event<> OnDown;
  Event<> OnDrag;  // the object moved with the finger
  Event<> OnRelease;

  bool isDragging() const { return dragging_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Begin();
  void Follow();
  void End();
  void StopFollowing();
  bool FingerWorldPoint(Vec3& out) const;

  Ref<UIItem> item_;
  EventHandle downHandle_ = 0, releaseHandle_ = 0, updateHandle_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
