// A template of an item's silhouette shown on its target, with an indicator that marks where the
// item goes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefabs.h"

namespace GameMechanicsStorage::DragAndDropFromBubble {

class BubbleDragAndDropBaseOutline : public engine::Component {
 public:
  // How to make another copy of this outline (the template it was built from).
  engine::Prefab Template;

  virtual void EnableIndicator() = 0;
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
