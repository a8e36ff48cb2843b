// The four kinds of bubble item, which differ only in whether the bubble shows a preview picture
// instead of the item and whether the target shows the item's outline.
#pragma once
#include "engine/core/Transform.h"
#include "game/mechanics/bubble/BubbleDragAndDropBaseItem.h"
#include "game/mechanics/bubble/BubbleDragAndDropBaseOutline.h"

namespace GameMechanicsStorage::DragAndDropFromBubble {

class BubbleDragAndDropItem : public BubbleDragAndDropBaseItem {};

class BubbleDragAndDropItemWithPreview : public BubbleDragAndDropBaseItem {
 public:
  engine::Transform* _preview = nullptr;
  engine::Transform* Preview() const override { return _preview; }
};

class BubbleDragAndDropItemWithOutline : public BubbleDragAndDropBaseItem {
 public:
  BubbleDragAndDropBaseOutline* _outline = nullptr;
  BubbleDragAndDropBaseOutline* Outline() const override { return _outline; }
};

class BubbleDragAndDropItemWithPreviewAndOutline : public BubbleDragAndDropBaseItem {
 public:
  engine::Transform* _preview = nullptr;
  BubbleDragAndDropBaseOutline* _outline = nullptr;
  engine::Transform* Preview() const override { return _preview; }
  BubbleDragAndDropBaseOutline* Outline() const override { return _outline; }
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
