// Where a bubble item goes: it accepts identifiers, carries the item's outline, takes one item
// for good (it flies in at a constant speed) and then plays its success particles.
#pragma once
#include <functional>

#include "engine/core/Vec3.h"
#include "ui/dragdrop/AbstractDragAndDropTarget.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace GameMechanicsStorage::DragAndDropFromBubble {

class BubbleDragAndDropBaseItem;
class BubbleDragAndDropBaseOutline;

class BubbleDragAndDropTarget : public AbstractDragAndDropTarget<int> {
 public:
  // Units per second an accepted item flies to the target's centre.
  static constexpr float kPlaceSpeed = 6.0f;
  static constexpr float kItemSwitchOnTime = 0.25f;
  // The success particles play this much nearer the camera than the target.
  static constexpr float kRightPlaceFxNearer = 20.0f;
  static constexpr float kOutlineDelay = 0.5f;
  static constexpr float kOutlineShowTime = 0.5f;

  using Callback = std::function<void()>;

  BubbleDragAndDropBaseOutline* _outline = nullptr;
  engine::Transform* _outlineWP = nullptr;
  engine::BoxCollider* _collider = nullptr;
  engine::ParticleSystem* _rightPlaceFX = nullptr;
  Callback _onItemPlaced;

  // A target is available while its collider is on.
  bool Available() const;

  void Initialize(BubbleDragAndDropBaseOutline* outline, Callback onItemPlaced);
  void Initialize(Callback onItemPlaced);
  void ShowPreview(Callback onComplete = nullptr);
  void ShowPreviewImmediate(Callback onComplete = nullptr);
  void EnableIndicator();

  bool Compare(int id) override = 0;
  virtual void PlaceItem(BubbleDragAndDropBaseItem* item);
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
