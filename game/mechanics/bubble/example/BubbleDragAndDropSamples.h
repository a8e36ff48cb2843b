// The example game's concrete pieces: one item class per kind of bubble item, each with the
// identifier of the targets it fits, a target that accepts one identifier, and a plain outline
// whose indicator is switched on to mark the target in play.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/mechanics/bubble/BubbleDragAndDropItems.h"
#include "game/mechanics/bubble/BubbleDragAndDropTarget.h"

namespace GameMechanicsStorage::DragAndDropFromBubble::Example {

template <typename Variant>
class BubbleDragAndDropItemSampleOf : public Variant {
 public:
  int id = 0;

 protected:
  int _id() const override { return id; }
  void OnTargetPlace(BubbleDragAndDropTarget* target) override { target->PlaceItem(this); }
};

class BubbleDragAndDropItemSample : public BubbleDragAndDropItemSampleOf<BubbleDragAndDropItemWithPreviewAndOutline> {};
class BubbleDragAndDropItemSample2 : public BubbleDragAndDropItemSampleOf<BubbleDragAndDropItemWithOutline> {};
class BubbleDragAndDropItemSample3 : public BubbleDragAndDropItemSampleOf<BubbleDragAndDropItemWithPreview> {};
class BubbleDragAndDropItemSample4 : public BubbleDragAndDropItemSampleOf<BubbleDragAndDropItem> {};

class BubbleDragAndDropTargetSample : public BubbleDragAndDropTarget {
 public:
  int _id = 0;
  bool Compare(int id) override { return id == _id; }
};

class BubbleDragAndDropSimpleOutline : public BubbleDragAndDropBaseOutline {
 public:
  engine::Transform* _indicator = nullptr;
  void EnableIndicator() override {
    if (_indicator) _indicator->gameObject()->SetActive(true);
  }
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble::Example
