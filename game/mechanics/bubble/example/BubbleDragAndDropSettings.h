// The example game's settings panel: five toggles for how the mechanic behaves. The switches they
// set last for the whole run, so the next load of the game uses the last choice.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class UIToggle;
}

namespace GameMechanicsStorage::DragAndDropFromBubble::Example {

class BubbleDragAndDropSettings : public engine::Component {
 public:
  struct Switches {
    bool Preview = true;
    bool Outline = true;
    bool ReturnToBubble = false;
    bool HideBubble = true;
    bool AllOutlines = false;
  };
  // The run's switches (one set per run of the app).
  static Switches& Current();
  static bool Preview() { return Current().Preview; }
  static bool Outline() { return Current().Outline; }
  static bool ReturnToBubble() { return Current().ReturnToBubble; }
  static bool HideBubble() { return Current().HideBubble; }
  static bool AllOutlines() { return Current().AllOutlines; }

  engine::UIToggle* _previewSettings = nullptr;
  engine::UIToggle* _outlineSettings = nullptr;
  engine::UIToggle* _returnSettings = nullptr;
  engine::UIToggle* _hideSettings = nullptr;
  engine::UIToggle* _allOutlineSettings = nullptr;

  // Each toggle shows its switch.
  void Start() override;
  // Each switch takes its toggle's state.
  void OnDisable() override;
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble::Example
