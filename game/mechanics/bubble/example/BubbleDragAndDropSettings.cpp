/*
 * Copies five toggle values between the settings panel and the switches kept in the run context.
 * Start fills the toggles from the switches and OnDisable writes them back, so a flipped toggle
 * does not reach the switches until the panel is disabled.
 */
#include "game/mechanics/bubble/example/BubbleDragAndDropSettings.h"

#include "engine/core/RunContext.h"
#include "engine/uikit/UIToggle.h"

namespace GameMechanicsStorage::DragAndDropFromBubble::Example {

BubbleDragAndDropSettings::Switches& BubbleDragAndDropSettings::Current() {
  // Returned by reference, so what OnDisable writes lands in the shared set.
  return engine::RunContext::Current().get<Switches>();
}

namespace {
void Show(engine::UIToggle* toggle, bool value) {
  if (toggle) toggle->Set(value, false);
}
void Take(engine::UIToggle* toggle, bool& value) {
  // A missing toggle leaves its switch as it was.
  if (toggle) value = toggle->value();
}
}  // namespace

void BubbleDragAndDropSettings::Start() {
  const Switches& s = Current();
  Show(_previewSettings, s.Preview);
  Show(_outlineSettings, s.Outline);
  Show(_returnSettings, s.ReturnToBubble);
  Show(_hideSettings, s.HideBubble);
  Show(_allOutlineSettings, s.AllOutlines);
}

void BubbleDragAndDropSettings::OnDisable() {
  Switches& s = Current();
  Take(_previewSettings, s.Preview);
  Take(_outlineSettings, s.Outline);
  Take(_returnSettings, s.ReturnToBubble);
  Take(_hideSettings, s.HideBubble);
  Take(_allOutlineSettings, s.AllOutlines);
}

}  // namespace GameMechanicsStorage::DragAndDropFromBubble::Example
