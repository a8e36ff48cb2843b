/*
 * Takes an item through a drag: StartDrag clears the decor and the bubble's content, OnDrag grows
 * the picture, and EndDrag looks for a target under the item. A match goes to OnTargetPlace, a
 * miss to OnTargetPlaceFailed, which picks the way back from _returnToBubble and Preview().
 * Dragging is off from the drop on, and callbacks at the end of the way back turn it on again, so
 * a new path must keep that chain whole.
 */
#include "game/mechanics/bubble/BubbleDragAndDropBaseItem.h"

#include "app/sprites/SpriteRendererExtensions.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/bubble/BubbleController.h"
#include "game/mechanics/bubble/DranAndDropFromBubbleWrongDragExecutor.h"

namespace GameMechanicsStorage::DragAndDropFromBubble {

namespace tween = engine::tween;
using engine::Vec3;

void BubbleDragAndDropBaseItem::Inject(engine::di::Container& c) {
  _wrongDragExecutor = c.TryResolve<DranAndDropFromBubbleWrongDragExecutor>();
}

void BubbleDragAndDropBaseItem::OnEnable() {
  AbstractDragAndDropItem::OnEnable();
  if (_item) _item->SetLocalScale(Vec3::Zero());
}

void BubbleDragAndDropBaseItem::StartDrag() {
  AbstractDragAndDropItem::StartDrag();
  SwitchOffDecor();
  if (_dragItem) {
    engine::UIDragItem* drag = _dragItem;
    // The offset is eased in over half a second, so the item slides to its place at the finger
    // instead of jumping there.
    tween::To([drag] { return drag->pointerOffset; }, [drag](Vec3 v) { drag->pointerOffset = v; }, FingerOffset(),
              kFingerOffsetTime)
        .SetEase(tween::Ease::OutCubic)
        .SetLink(this);
  }
  if (!_bubbleController) return;
  // When the bubble stays open only the preview shrinks, since the item itself is now at the
  // finger.
  if (_hideBubbleAtDrag) _bubbleController->HideBubble();
  else if (Preview()) _bubbleController->HidePreview();
}

void BubbleDragAndDropBaseItem::OnDrag() { SwitchOnItem(kDragGrowTime); }

void BubbleDragAndDropBaseItem::EndDrag() {
  SetDragEnabled(false);
  if (!FindTarget()) OnTargetPlaceFailed();
}

bool BubbleDragAndDropBaseItem::FindTarget() {
  auto hits = engine::Physics::SphereCastAll(GetCastPoint(), kCastRadius, engine::Physics::kForward,
                                             engine::Physics::kInfinity, kCastLayers);
  for (const engine::RaycastHit& hit : hits) {
    for (BubbleDragAndDropTarget* target : hit.gameObject()->GetComponents<BubbleDragAndDropTarget>()) {
      // A target that refuses the id does not end the search, so overlapping targets can share a
      // spot; the first that accepts wins, in the order the cast returns them.
      if (!target->Compare(Id())) continue;
      SoundRightPlace();
      OnTargetPlace(target);
      return true;
    }
  }
  return false;
}

void BubbleDragAndDropBaseItem::OnTargetPlaceFailed() {
  BubbleController* bubble = _bubbleController;
  // A function rather than a fixed point, so each call gives the picture's position at that
  // moment.
  auto center = [this] { return _item ? _item->position() : transform()->position(); };
  // Here both callbacks are handed over and Preview() decides which one acts: afterShakes with a
  // preview, afterDisappear without.
  if (!_returnToBubble) {
    SetDragEnabled(false);
    auto afterShakes = [this] {
      if (!Preview() || !_bubbleController) return;
      _bubbleController->ShowBubble(0, [this] {
        transform()->SetLocalScale(Vec3::One());
        SetDragEnabled(true);
      });
    };
    auto afterDisappear = [this] { AfterWrongDropWithoutReturn(); };
    if (_wrongDragExecutor) {
      _wrongDragExecutor->Execute(_item, center, afterShakes, afterDisappear, true);
    } else {
      engine::Log::Warning("BubbleDragAndDropBaseItem: no wrong-drop executor; the item goes back without shaking");
      afterShakes();
      afterDisappear();
    }
  } else if (!Preview()) {
    auto afterShakes = [this] {
      // The bubble opens empty because the item is still on its way and flies in by itself.
      if (_bubbleController && !_bubbleController->IsShowing()) _bubbleController->ShowBubbleEmpty(0);
      GoToOriginPos();
    };
    if (_wrongDragExecutor) {
      _wrongDragExecutor->Execute(_item, center, afterShakes, nullptr, false);
    } else {
      engine::Log::Warning("BubbleDragAndDropBaseItem: no wrong-drop executor; the item goes back without shaking");
      afterShakes();
    }
  } else {
    // With a preview the item flies home at once, without the executor.
    if (bubble && !bubble->IsShowing()) bubble->ShowBubbleEmpty(0);
    GoToOriginPos();
  }
  SoundWrongPlace();
}

void BubbleDragAndDropBaseItem::AfterWrongDropWithoutReturn() {
  if (Preview() || !_bubbleController) return;
  // Initialize of the bubble made the item its child, so local zero is the bubble's centre.
  transform()->SetLocalPosition(Vec3::Zero());
  _bubbleController->ShowBubble(0, [this] {
    transform()->SetLocalScale(Vec3::One());
    SetDragEnabled(true);
    if (!_hideBubbleAtDrag) SwitchOnItem(kSwitchOnTime, [this] { SetDragEnabled(true); });
  });
}

void BubbleDragAndDropBaseItem::GoToOriginPos() {
  GoToOriginPosStart();
  tween::LocalMove(transform(), GetOriginPos(), kFlightHomeTime)
      .SetEase(tween::Ease::InCubic)
      .OnComplete([this] {
        // Must come before GoToOriginPosEnd, which turns dragging off again for items that return
        // to the bubble.
        SetDragEnabled(true);
        GoToOriginPosEnd();
      })
      .SetLink(this);
}

void BubbleDragAndDropBaseItem::GoToOriginPosEnd() {
  AbstractDragAndDropItem::GoToOriginPosEnd();
  if (!_returnToBubble) return;
  SetDragEnabled(false);
  // DragForceDisable is read when the callback runs, so a value set during the punch or the
  // growing still counts.
  auto allowDrag = [this] { SetDragEnabled(!DragForceDisable); };
  if (Preview()) {
    // The preview stands in for the picture while the item rests; the next OnDrag grows the
    // picture from zero again.
    if (_item) _item->SetLocalScale(Vec3::Zero());
    if (_bubbleController) {
      _bubbleController->ShowPreviewImmediate();
      _bubbleController->Punch(allowDrag);
    } else {
      allowDrag();
    }
  } else if (!_item || _item->localScale() == Vec3::One()) {
    // A picture already at full size has nothing to grow, so dragging is allowed without waiting
    // for a tween.
    allowDrag();
  } else {
    SwitchOnItem(kSwitchOnTime, allowDrag);
  }
}

tween::Tween BubbleDragAndDropBaseItem::SwitchOnItem(float time, Callback setAvailable) {
  if (!_item) {
    // Without a picture the callback still runs, at once, so callers waiting to allow dragging are
    // not held up; the returned tween is empty.
    if (setAvailable) setAvailable();
    return {};
  }
  return tween::Scale(_item, 1.0f, time)
      .OnComplete([setAvailable] {
        if (setAvailable) setAvailable();
      })
      .SetLink(this);
}

void BubbleDragAndDropBaseItem::SwitchOffItem() {
  if (!_item) return;
  engine::Transform* picture = _item;
  // Shrinks to 0.3 over half a second, then drops straight to zero.
  tween::Scale(picture, kSwitchOffScale, kSwitchOffTime).OnComplete([picture] {
    picture->SetLocalScale(Vec3::Zero());
  });
}

void BubbleDragAndDropBaseItem::SwitchOnDecor() {
  // The fade works on its own copy of the list, so later changes to _decor do not affect it.
  std::vector<engine::SpriteRenderer*> decor = _decor;
  tween::Value(0, 1, kDecorFadeTime,
               [decor](float a) {
                 for (engine::SpriteRenderer* s : decor) Common::SpriteRendererExtensions::SetAlpha(s, a, 0);
               })
      .SetEase(tween::Ease::Linear)
      .SetLink(this);
}

void BubbleDragAndDropBaseItem::SwitchOffDecor() {
  for (engine::SpriteRenderer* s : _decor) Common::SpriteRendererExtensions::SetAlpha(s, 0, 0);
}

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
