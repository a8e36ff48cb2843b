/*
 * Keeps at most one button active in a list. Awake hands each button its group, so that presses
 * come back through PickRadioButton, which finds the index and leaves the switch to PickValue.
 */
#include "ui/radio/RadioGroup.h"

namespace Common::Ui {

void RadioGroup::Awake() {
  for (const engine::Ref<RadioButton>& ref : _radioButtons)
    if (RadioButton* button = ref.get()) button->RegisterGroup(this);
  PickValue(_value);
}

void RadioGroup::PickValue(int value) {
  // The old pick is cleared before the index is checked, which is how -1 leaves none active.
  if (RadioButton* active = _activeRadioButton.get()) active->Deactivate();
  _activeRadioButton = nullptr;
  if (value < 0 || value >= static_cast<int>(_radioButtons.size())) return;
  RadioButton* button = _radioButtons[static_cast<size_t>(value)].get();
  if (!button) return;
  _activeRadioButton = button;
  button->Activate();
  _value = value;
}

void RadioGroup::PickRadioButton(RadioButton* radioButton) {
  if (!radioButton) {
    PickValue(-1);
    OnValueChanged.Invoke();
    return;
  }
  for (size_t i = 0; i < _radioButtons.size(); ++i) {
    if (_radioButtons[i].get() == radioButton) {
      // Picked before the event is raised, so listeners already read the new value.
      PickValue(static_cast<int>(i));
      OnValueChanged.Invoke();
      return;
    }
  }
}

}  // namespace Common::Ui
