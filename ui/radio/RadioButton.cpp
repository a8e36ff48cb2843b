/*
 * Passes a press on to the group, which answers by calling Activate and Deactivate on its buttons.
 * RegisterGroup must have run first, or a press is only logged.
 */
#include "ui/radio/RadioButton.h"

#include "engine/core/Log.h"
#include "ui/radio/RadioGroup.h"

namespace Common::Ui {

void RadioButton::RegisterGroup(RadioGroup* radioGroup) { _radioGroup = radioGroup; }

void RadioButton::ButtonAction() {
  RadioGroup* group = _radioGroup.get();
  if (!group) {
    engine::Log::Error("Radio button " + gameObject()->name() + " group is null");
    return;
  }
  group->PickRadioButton(this);
}

void RadioButton::Activate() {
  // Either look may be left unset; the other still switches.
  if (_deactivated) _deactivated->SetActive(false);
  if (_activated) _activated->SetActive(true);
}

void RadioButton::Deactivate() {
  if (_deactivated) _deactivated->SetActive(true);
  if (_activated) _activated->SetActive(false);
}

}  // namespace Common::Ui
