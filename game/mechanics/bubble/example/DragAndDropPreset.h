// One prepared set of item templates for one choice of the settings panel: whether the items have
// previews and outlines, go back to the bubble after a wrong drop and hide the bubble while dragged.
#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace GameMechanicsStorage::DragAndDropFromBubble {
class BubbleDragAndDropBaseItem;
}

namespace GameMechanicsStorage::DragAndDropFromBubble::Example {

class DragAndDropPreset : public engine::Component {
 public:
  bool Preview = true;
  bool Outline = true;
  bool ReturnToBubble = false;
  bool HideBubble = true;
  std::vector<BubbleDragAndDropBaseItem*> _items;

  const std::vector<BubbleDragAndDropBaseItem*>& Items() const { return _items; }
  // The preset the settings panel's switches ask for (all outlines at once is not part of it).
  bool IsOn() const;
  // Fills the item list with every item template found under the preset.
  void FindChildElements();
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble::Example
