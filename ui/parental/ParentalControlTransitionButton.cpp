/*
 * Follows the numeric gate's results and keeps the button's lock in step with them. SetLocked is
 * the one place that changes the flag, the collider and both object lists, so they agree.
 */
#include "ui/parental/ParentalControlTransitionButton.h"

#include "engine/core/Log.h"
#include "ui/popups/PopupManager.h"

namespace ParentalControl {

void ParentalControlTransitionButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _parentalControl = c.TryResolve<NumericParentalControl>();
  _popupManager = c.TryResolve<PopupManager>();
}

void ParentalControlTransitionButton::OnEnable() {
  AbstractButton::OnEnable();
  if (!_parentalControl) return;
  // A failed result locks the button again, even after an earlier pass.
  _resultSubscription.Subscribe(_parentalControl->OnParentalControlResult, [this](bool passed) { SetLocked(!passed); });
}

void ParentalControlTransitionButton::OnDisable() {
  _resultSubscription.Unsubscribe();
  AbstractButton::OnDisable();
}

// _locked is already true, but the collider and the objects must be brought in line with it.
void ParentalControlTransitionButton::Start() { SetLocked(true); }

void ParentalControlTransitionButton::SetLocked(bool locked) {
  _locked = locked;
  SetColliderState(!locked);
  for (engine::GameObject* go : _lockedObjects)
    if (go) go->SetActive(locked);
  for (engine::GameObject* go : _unlockedObjects)
    if (go) go->SetActive(!locked);
}

void ParentalControlTransitionButton::ButtonAction() {
  if (_locked) {
    engine::Log::Warning("Parental control: the go-on button is locked; ignored");
    return;
  }
  // The action runs before the close is asked for; with none waiting, the popup just closes.
  if (_parentalControl && _parentalControl->HasTransition()) _parentalControl->RunTransition();
  if (_popupManager) _popupManager->ClosePopup();
}

}  // namespace ParentalControl
