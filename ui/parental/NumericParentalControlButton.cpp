/*
 * Reports a tapped digit to the numeric gate and shows the key as picked. The gate's result event,
 * followed only while the key is enabled, makes it tappable again after a failure.
 */
#include "ui/parental/NumericParentalControlButton.h"

#include "engine/core/Log.h"

namespace ParentalControl {

void NumericParentalControlButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _parentalControl = c.TryResolve<NumericParentalControl>();
}

void NumericParentalControlButton::OnEnable() {
  AbstractButton::OnEnable();
  if (!_parentalControl) return;
  // The handler captures this, so OnDisable has to end the subscription.
  _resultSubscription.Subscribe(_parentalControl->OnParentalControlResult, [this](bool passed) {
    if (passed) return;  // a passed keypad stays as it was tapped
    SetColliderState(true);
    ShowPicked(false);
  });
}

void NumericParentalControlButton::OnDisable() {
  _resultSubscription.Unsubscribe();
  AbstractButton::OnDisable();
}

void NumericParentalControlButton::ShowPicked(bool picked) {
  for (engine::GameObject* go : _pickedObjects)
    if (go) go->SetActive(picked);
  for (engine::GameObject* go : _unpickedObjects)
    if (go) go->SetActive(!picked);
}

void NumericParentalControlButton::ButtonAction() {
  if (!_parentalControl) {
    engine::Log::Warning("Parental control: a digit key without a numeric gate; ignored");
    return;
  }
  // Locked and marked before the gate is told: should the pick raise a failed result at once, the
  // reset above comes last and the key is not left picked.
  SetColliderState(false);
  ShowPicked(true);
  _parentalControl->PickNumber(_number);
}

}  // namespace ParentalControl
