/*
 * Scales the bubble in and out and moves items and previews with tweens, reporting back through
 * callbacks. Initialize sets the item and preview that the later show calls work on. The bubble's
 * own scale tweens go through KeepBubbleTween, which holds the latest one in _bubbleTweener and
 * numbers it with _bubbleSerial. _isShowing turns true when a show tween ends, not when it starts,
 * and false as soon as hiding begins.
 */
#include "game/mechanics/bubble/BubbleController.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/bubble/BubbleDragAndDropBaseItem.h"

namespace GameMechanicsStorage::DragAndDropFromBubble {

namespace tween = engine::tween;
using engine::Vec3;

engine::Transform* BubbleController::DragAndDropPreview() const {
  engine::GameObject* go = _dragAndDropPreview.get();
  return go ? go->transform() : nullptr;
}

void BubbleController::OnEnable() {
  if (_bubble) _bubble->SetLocalScale(Vec3::Zero());
}

void BubbleController::Initialize(BubbleDragAndDropBaseItem* item, engine::Transform* preview) {
  if (engine::Transform* old = DragAndDropPreview()) old->gameObject()->SetActive(false);
  if (BubbleDragAndDropBaseItem* old = _dragAndDropItem.get())
    if (auto* box = old->gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  _dragAndDropItem = item;
  _dragAndDropPreview = preview ? preview->gameObject() : nullptr;
  if (item) {
    item->transform()->SetParent(transform());
    item->transform()->SetLocalPosition(Vec3::Zero());
  }
  // The preview is placed but not activated here; the show methods do that.
  if (preview) {
    preview->SetParent(_previewWP ? _previewWP : transform());
    preview->SetLocalPosition(Vec3::Zero());
    preview->SetLocalScale(Vec3::One());
  }
}

// The field is emptied and the serial moved on before the kill, so the old tween's OnKill handler
// finds another serial and touches nothing.
void BubbleController::KillBubbleTween() {
  engine::tween::Tween running = _bubbleTweener;
  _bubbleTweener = {};
  ++_bubbleSerial;
  running.Kill();
}

void BubbleController::KeepBubbleTween(tween::Tween t, bool showsBubble, Callback onComplete) {
  const int serial = ++_bubbleSerial;
  _bubbleTweener = t;
  t.OnComplete([this, serial, showsBubble, onComplete] {
     // Cleared before onComplete runs, so a bubble tween started by that callback stays stored. If
     // tween 4 ends after tween 5 was stored, 4 differs from 5 and the field is left alone.
     if (serial == _bubbleSerial) _bubbleTweener = {};
     if (showsBubble) _isShowing = true;
     if (onComplete) onComplete();
   })
      .OnKill([this, serial] {
        if (serial == _bubbleSerial) _bubbleTweener = {};
      })
      .SetLink(this);
}

void BubbleController::ShowBubble(float delay, Callback setAvailable, Callback onCompleteShow) {
  // HideBubble clears _isShowing at once, so the repeated call from its callback takes the normal
  // path below instead of hiding again.
  if (_isShowing) {
    // Shown already: out and back in again at once, whatever the delay asked.
    HideBubble([this, setAvailable, onCompleteShow] { ShowBubble(0, setAvailable, onCompleteShow); });
    return;
  }
  KillBubbleTween();
  BubbleDragAndDropBaseItem* item = _dragAndDropItem.get();
  if (engine::Transform* preview = DragAndDropPreview()) {
    preview->gameObject()->SetActive(true);
    preview->SetLocalScale(Vec3::One());
  } else if (item) {
    // The picture goes to full size and the root to zero, so growing the root alone brings out the
    // whole item. This also undoes the zero scale the item's OnEnable gave the picture.
    if (item->Item()) item->Item()->SetLocalScale(Vec3::One());
    item->transform()->SetLocalScale(Vec3::Zero());
    tween::Scale(item->transform(), 1.0f, kShowTime).SetDelay(delay).SetEase(engine::tween::Ease::OutBack);
  }
  if (_bubble)
    KeepBubbleTween(tween::Scale(_bubble, 1.0f, kShowTime).SetDelay(delay).SetEase(engine::tween::Ease::OutBack), true,
                    onCompleteShow);
  engine::Ref<BubbleDragAndDropBaseItem> itemRef = item;
  // Availability does not wait for the pop to finish: with a delay of 1 s, setAvailable runs at
  // 1.2 s and onCompleteShow at 1.5 s. The reference keeps the item of this very call, which may
  // be gone or replaced by then.
  tween::DelayedCall(delay + kAvailableDelay, [itemRef, setAvailable] {
    if (BubbleDragAndDropBaseItem* i = itemRef.get()) i->transform()->SetLocalPosition(Vec3::Zero());
    if (setAvailable) setAvailable();
  }).SetLink(this);
}

// Opens the bubble without its preview and, unlike ShowBubble, never hides it first. Without a
// _bubble, onCompleteShow is not called.
void BubbleController::ShowBubbleEmpty(float delay, Callback onCompleteShow) {
  if (_bubbleTweener.IsPlaying()) KillBubbleTween();
  if (engine::Transform* preview = DragAndDropPreview()) preview->gameObject()->SetActive(false);
  if (_bubble)
    KeepBubbleTween(tween::Scale(_bubble, 1.0f, kShowTime).SetDelay(delay).SetEase(engine::tween::Ease::OutBack), true,
                    onCompleteShow);
}

void BubbleController::ShowPreview(float delay, Callback setAvailable) {
  engine::Transform* preview = DragAndDropPreview();
  if (!preview) return;
  preview->gameObject()->SetActive(true);
  preview->SetLocalScale(Vec3::Zero());
  engine::Ref<BubbleDragAndDropBaseItem> itemRef = _dragAndDropItem;
  tween::Scale(preview, 1.0f, kShowTime)
      .SetDelay(delay)
      .SetEase(engine::tween::Ease::OutBack)
      .OnComplete([this, itemRef, setAvailable] {
        // Only the preview was scaled, yet the bubble counts as shown from here, so a following
        // ShowBubble hides it first.
        _isShowing = true;
        if (BubbleDragAndDropBaseItem* i = itemRef.get()) i->transform()->SetLocalPosition(Vec3::Zero());
        if (setAvailable) setAvailable();
      })
      .SetLink(this);
}

void BubbleController::ShowPreviewImmediate() {
  if (engine::Transform* preview = DragAndDropPreview()) {
    preview->gameObject()->SetActive(true);
    preview->SetLocalScale(Vec3::One());
  }
}

void BubbleController::HidePreview() {
  if (engine::Transform* preview = DragAndDropPreview())
    tween::Scale(preview, 0.0f, kHideTime).SetEase(engine::tween::Ease::Linear);
}

void BubbleController::HideBubble(Callback onComplete) {
  // The kill comes first so that a show still running cannot end later and set _isShowing back to
  // true.
  KillBubbleTween();
  _isShowing = false;
  if (!_bubble) {
    // With nothing to shrink the callback runs at once, so a show chained to it still happens.
    if (onComplete) onComplete();
    return;
  }
  KeepBubbleTween(tween::Scale(_bubble, 0.0f, kHideTime).SetEase(engine::tween::Ease::Linear), false, onComplete);
}

void BubbleController::Punch(Callback onComplete) {
  // Scales the controller's own transform, not _bubble, so it does not compete with the bubble
  // tween. The two yoyo loops go to 0.9 and back, so onComplete comes after 0.2 s.
  tween::Scale(transform(), kPunchScale, kPunchTime)
      .SetEase(engine::tween::Ease::Linear)
      .SetLoops(2, engine::tween::LoopType::Yoyo)
      .OnComplete([onComplete] {
        if (onComplete) onComplete();
      })
      .SetLink(this);
}

void BubbleController::AddItemToBubble(engine::Transform* item, Vec3 offset, Vec3 scale, Vec3 rotation,
                                       Callback onComplete) {
  if (!item || !_bubble) return;
  // As a child of the bubble the item shrinks along with it in the HideBubble that follows the
  // flight.
  item->SetParent(_bubble);
  Vec3 p = item->position();
  item->SetPosition({p.x, p.y, _bubble->position().z - 1});
  // Ends one unit below the bubble in z, where the line above already put the item: a bubble at
  // (2, 3, 5) with offset (1, 0, 0) gives (3, 3, 4).
  const Vec3 to = _bubble->position() + offset - Vec3{0, 0, 1};
  engine::GameObject* go = item->gameObject();
  engine::Ref<engine::GameObject> goRef = go;
  tween::Move(item, to, kFlyInTime)
      .SetDelay(kFlyInDelay)
      .OnComplete([this, goRef, onComplete] {
        HideBubble([goRef, onComplete] {
          if (engine::GameObject* g = goRef.get()) g->SetActive(false);
          if (onComplete) onComplete();
        });
      })
      .SetLink(this);
  tween::Scale(item, scale, kFlyInTime).SetDelay(kFlyInDelay);
  tween::Rotate(item, rotation, kFlyInTime).SetDelay(kFlyInDelay);
}

// Same flight as AddItemToBubble, but the item keeps its parent and stays active, the bubble stays
// open and the caller chooses the delay.
void BubbleController::AddItemToBubbleWithoutHide(engine::Transform* item, Vec3 offset, Vec3 scale, Vec3 rotation,
                                                  Callback onComplete, float delay) {
  if (!item || !_bubble) return;
  Vec3 p = item->position();
  item->SetPosition({p.x, p.y, _bubble->position().z - 1});
  const Vec3 to = _bubble->position() + offset - Vec3{0, 0, 1};
  tween::Move(item, to, kFlyInTime)
      .SetDelay(delay)
      .OnComplete([onComplete] {
        if (onComplete) onComplete();
      })
      .SetLink(this);
  tween::Scale(item, scale, kFlyInTime).SetDelay(delay);
  tween::Rotate(item, rotation, kFlyInTime).SetDelay(delay);
}

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
