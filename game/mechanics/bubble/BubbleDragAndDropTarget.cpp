/*
 * Takes a drop target from receiving an outline to holding an item. The outline is parented and
 * kept at scale zero, then shown at once or by a delayed pop, and switched off when the item
 * lands. Placing turns off the collider that Available() reads, so the target stops being free
 * before the flight begins, while the stored callback waits for the flight to end. Initialize has
 * to run before PlaceItem for that callback to be in place.
 */
#include "game/mechanics/bubble/BubbleDragAndDropTarget.h"

#include <cmath>

#include "app/transform/TransformExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/bubble/BubbleDragAndDropBaseItem.h"
#include "game/mechanics/bubble/BubbleDragAndDropBaseOutline.h"

namespace GameMechanicsStorage::DragAndDropFromBubble {

namespace tween = engine::tween;
using engine::Vec3;

bool BubbleDragAndDropTarget::Available() const { return _collider && _collider->enabled(); }

void BubbleDragAndDropTarget::Initialize(BubbleDragAndDropBaseOutline* outline, Callback onItemPlaced) {
  _outline = outline;
  _onItemPlaced = std::move(onItemPlaced);
  // A null outline is allowed: the callback is already stored, and the preview methods then skip
  // the outline.
  if (!_outline) return;
  engine::Transform* t = _outline->transform();
  t->SetParent(_outlineWP ? _outlineWP : transform());
  t->SetLocalPosition(Vec3::Zero());
  // Scale zero keeps the outline out of sight until one of the preview methods scales it up.
  t->SetLocalScale(Vec3::Zero());
}

void BubbleDragAndDropTarget::Initialize(Callback onItemPlaced) { _onItemPlaced = std::move(onItemPlaced); }

void BubbleDragAndDropTarget::ShowPreviewImmediate(Callback onComplete) {
  if (_outline) {
    _outline->transform()->SetLocalScale(Vec3::One());
    _outline->gameObject()->SetActive(true);
  }
  if (onComplete) onComplete();
}

void BubbleDragAndDropTarget::ShowPreview(Callback onComplete) {
  if (!_outline) {
    if (onComplete) onComplete();
    return;
  }
  _outline->transform()->SetLocalScale(Vec3::Zero());
  _outline->gameObject()->SetActive(true);
  _outline->EnableIndicator();
  // The callback hangs on the tween's start, not its end, so what follows need not wait out the
  // growth.
  tween::Scale(_outline->transform(), 1.0f, kOutlineShowTime)
      .SetDelay(kOutlineDelay)
      .SetEase(tween::Ease::OutBack)
      .OnStart([onComplete] {
        if (onComplete) onComplete();
      })
      .SetLink(this);
}

void BubbleDragAndDropTarget::EnableIndicator() {
  if (_outline) _outline->EnableIndicator();
}

void BubbleDragAndDropTarget::PlaceItem(BubbleDragAndDropBaseItem* item) {
  // Comes before the null check and the flight, so the target cannot be picked again while the
  // item is still moving.
  if (_collider) _collider->SetEnabled(false);
  if (!item) return;
  item->SwitchOnItem(kItemSwitchOnTime);
  engine::Transform* t = item->transform();
  t->SetParent(transform());
  const Vec3 from = t->localPosition();
  // `from` is read after the reparenting, so it is in the target's space. The item keeps its depth
  // on the way and is flattened to z 0 on landing. From 3 units away the flight takes 3 / 6 = 0.5
  // s.
  const Vec3 to{0, 0, from.z};
  // A constant speed: the flight lasts as long as its distance asks, and so do the turn and growth.
  const float duration = (to - from).Length() / kPlaceSpeed;
  engine::Ref<BubbleDragAndDropBaseItem> itemRef = item;
  tween::LocalMove(t, to, duration)
      .SetEase(tween::Ease::InQuad)
      .OnComplete([this, itemRef] {
        // Null if the item was destroyed in flight; the particles, the outline and the callback
        // are still dealt with.
        BubbleDragAndDropBaseItem* placed = itemRef.get();
        if (_rightPlaceFX) {
          _rightPlaceFX->Stop();
          const Vec3 at = transform()->position();
          const Vec3 offset = placed ? placed->RightPlaceFxOffset() : Vec3::Zero();
          _rightPlaceFX->transform()->SetPosition({at.x + offset.x, at.y + offset.y, at.z - kRightPlaceFxNearer});
          _rightPlaceFX->Play();
        }
        if (_outline) _outline->gameObject()->SetActive(false);
        if (placed) {
          Common::TransformExtensions::SetLocalZ(placed->transform(), 0);
          placed->SwitchOnDecor();
        }
        if (_onItemPlaced) _onItemPlaced();
      })
      .SetLink(this);
  tween::Scale(t, 1.0f, duration).SetEase(tween::Ease::InQuad);
  tween::LocalRotate(t, Vec3::Zero(), duration, tween::RotateMode::Fast).SetEase(tween::Ease::InQuad);
}

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
