/*
 * Compares a preset with the settings panel's switches and collects the item templates below it.
 */
#include "game/mechanics/bubble/example/DragAndDropPreset.h"

#include "engine/core/GameObject.h"
#include "game/mechanics/bubble/BubbleDragAndDropBaseItem.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropSettings.h"

namespace GameMechanicsStorage::DragAndDropFromBubble::Example {

bool DragAndDropPreset::IsOn() const {
  // All four must agree. A preset left at its defaults matches switches left at theirs.
  return HideBubble == BubbleDragAndDropSettings::HideBubble() &&
         ReturnToBubble == BubbleDragAndDropSettings::ReturnToBubble() &&
         Outline == BubbleDragAndDropSettings::Outline() && Preview == BubbleDragAndDropSettings::Preview();
}

void DragAndDropPreset::FindChildElements() {
  // Replaces the list, so calling it again adds no duplicates.
  _items = gameObject()->GetComponentsInChildren<BubbleDragAndDropBaseItem>(true);
}

}  // namespace GameMechanicsStorage::DragAndDropFromBubble::Example
