// The bubble a drag-and-drop mini-game serves its items from: it pops in and out, holds one item
// (or a small preview picture of it) at its centre, punches when an item comes back, and can fly
// any object into itself.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"

namespace GameMechanicsStorage::DragAndDropFromBubble {

class BubbleDragAndDropBaseItem;

class BubbleController : public engine::Component {
 public:
  static constexpr float kShowTime = 0.5f;
  static constexpr float kHideTime = 0.2f;
  static constexpr float kAvailableDelay = 0.2f;
  static constexpr float kPunchScale = 0.9f;
  static constexpr float kPunchTime = 0.1f;
  static constexpr float kFlyInDelay = 0.2f;
  static constexpr float kFlyInTime = 0.5f;

  using Callback = std::function<void()>;

  engine::Transform* _previewWP = nullptr;
  engine::Transform* _bubble = nullptr;

  engine::Transform* PreviewWp() const { return _previewWP; }
  bool IsShowing() const { return _isShowing; }
  engine::Transform* Bubble() const { return _bubble; }
  BubbleDragAndDropBaseItem* DragAndDropItem() const { return _dragAndDropItem.get(); }
  engine::Transform* DragAndDropPreview() const;

  // The previous preview goes away and the previous item stops taking touches; the new item sits at
  // the bubble's centre and its preview (if any) at the preview spot.
  virtual void Initialize(BubbleDragAndDropBaseItem* item, engine::Transform* preview);
  virtual void AddItemToBubbleWithoutHide(engine::Transform* item, engine::Vec3 offset, engine::Vec3 scale,
                                          engine::Vec3 rotation, Callback onComplete, float delay);
  virtual void AddItemToBubble(engine::Transform* item, engine::Vec3 offset, engine::Vec3 scale, engine::Vec3 rotation,
                               Callback onComplete);
  virtual void ShowBubbleEmpty(float delay, Callback onCompleteShow = nullptr);
  virtual void ShowPreview(float delay, Callback setAvailable);
  virtual void ShowPreviewImmediate();
  virtual void ShowBubble(float delay, Callback setAvailable = nullptr, Callback onCompleteShow = nullptr);
  virtual void HidePreview();
  virtual void HideBubble(Callback onComplete = nullptr);
  void OnEnable() override;
  void Punch(Callback onComplete = nullptr);

 private:
  // Starts `tween` as the bubble's one running tween; completion marks the bubble shown when asked.
  void KeepBubbleTween(engine::tween::Tween tween, bool showsBubble, Callback onComplete);
  void KillBubbleTween();

  bool _isShowing = false;
  engine::Ref<BubbleDragAndDropBaseItem> _dragAndDropItem;
  engine::Ref<engine::GameObject> _dragAndDropPreview;
  engine::tween::Tween _bubbleTweener;
  // Which tween `_bubbleTweener` is, so a late kill of an old one never clears a new one.
  int _bubbleSerial = 0;
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
