/*
 * Passes presses on the pad to the age view and the age window, and keeps the reset button's look
 * in step with the typed value through the view's OnValueChanged event.
 */
#include "game/logo/age/AgeButtons.h"

#include "engine/core/Log.h"
#include "game/logo/age/AgeInputView.h"
#include "game/logo/age/WindowVerifyAge.h"

namespace Logo::DefaultScreens::Age {

void AgeInputButton::ButtonAction() {
  if (!_ageInputView) {
    engine::Log::Error("AgeInputButton " + std::to_string(_number) + ": no age view to type into");
    return;
  }
  _ageInputView->PickNumber(_number);
}

void SetButtonLook(AbstractButton& button, engine::GameObject* active, engine::GameObject* inactive, bool state) {
  if (active) active->SetActive(state);
  if (inactive) inactive->SetActive(!state);
  button.SetColliderState(state);
}

void AgeAcceptButton::ButtonAction() {
  if (!_windowVerifyAge) {
    engine::Log::Error("AgeAcceptButton: no age window to complete");
    return;
  }
  _windowVerifyAge->Compete();
}

void AgeResetButton::OnEnable() {
  AbstractButton::OnEnable();
  if (!_ageInputView) return;
  // Remembers which view was subscribed to, so OnDisable takes the handler off that one even if
  // _ageInputView was reassigned meanwhile.
  _listened = _ageInputView;
  _ageInputView->OnValueChanged.Add([this] { ValueChanged(); }, this);
  // The event only tells of later changes, so the look for the current value is set once here.
  ValueChanged();
}

void AgeResetButton::OnDisable() {
  AbstractButton::OnDisable();
  if (auto* view = _listened.get()) view->OnValueChanged.RemoveOwner(this);
  _listened = {};
}

void AgeResetButton::ValueChanged() {
  if (auto* view = _listened.get()) SetState(!view->IsEmpty());
}

void AgeResetButton::ButtonAction() {
  if (_ageInputView) _ageInputView->Reset();
}

}  // namespace Logo::DefaultScreens::Age
