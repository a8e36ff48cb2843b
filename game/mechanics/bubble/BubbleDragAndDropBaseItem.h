// An item served from the bubble: dragged out it grows to full size at the finger; dropped on a
// target that accepts it, it flies into place; dropped anywhere else it is shaken and sent back
// to the bubble in one of three ways (see OnTargetPlaceFailed).
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"
#include "game/mechanics/bubble/BubbleDragAndDropTarget.h"
#include "ui/dragdrop/AbstractDragAndDropItem.h"

namespace engine {
class SpriteRenderer;
}

namespace GameMechanicsStorage::DragAndDropFromBubble {

class BubbleController;
class DranAndDropFromBubbleWrongDragExecutor;

class BubbleDragAndDropBaseItem : public AbstractDragAndDropItem<int, BubbleDragAndDropTarget> {
 public:
  static constexpr float kFingerOffsetTime = 0.5f;
  static constexpr float kDragGrowTime = 0.25f;
  static constexpr float kSwitchOnTime = 0.25f;
  static constexpr float kSwitchOffScale = 0.3f;
  static constexpr float kSwitchOffTime = 0.5f;
  static constexpr float kDecorFadeTime = 0.5f;

  using Callback = std::function<void()>;

  DranAndDropFromBubbleWrongDragExecutor* _wrongDragExecutor = nullptr;
  engine::Transform* _item = nullptr;
  std::vector<engine::SpriteRenderer*> _decor;
  engine::Vec3 _fingerOffset{};
  engine::Vec3 _rightPlaceFXOffset{};
  bool _hideBubbleAtDrag = true;
  bool _returnToBubble = true;
  // Keeps dragging off after the item came back to the bubble, until the game turns it on again.
  bool DragForceDisable = false;
  // How to make another copy of this item (the template it was built from).
  engine::Prefab Template;

  void Initialize(BubbleController* bubbleController) { _bubbleController = bubbleController; }
  int Id() const { return _id(); }
  engine::Transform* Item() const { return _item; }
  engine::Vec3 RightPlaceFxOffset() const { return _rightPlaceFXOffset; }

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;

  virtual engine::Transform* TargetPhantom() const { return _item; }
  virtual engine::Transform* Preview() const { return nullptr; }
  virtual BubbleDragAndDropBaseOutline* Outline() const { return nullptr; }
  virtual engine::Vec3 FingerOffset() const { return _fingerOffset; }
  virtual void OnTargetPlaceFailed();
  virtual void SoundRightPlace() {}
  virtual engine::tween::Tween SwitchOnItem(float time, Callback setAvailable = nullptr);
  virtual void SwitchOffItem();
  virtual void SwitchOnDecor();
  virtual void SwitchOffDecor();

 protected:
  void OnDrag() override;
  void StartDrag() override;
  void EndDrag() override;
  void GoToOriginPos() override;
  bool FindTarget() override;
  void GoToOriginPosEnd() override;

  BubbleController* _bubbleController = nullptr;

 private:
  // Drops that come back: how the item turns draggable again once it sits in the bubble.
  void AfterWrongDropWithoutReturn();
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
