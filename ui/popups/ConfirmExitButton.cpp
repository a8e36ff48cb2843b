/*
 * Starts the close through the base button, then runs the exit action in the same call.
 */
#include "ui/popups/ConfirmExitButton.h"

namespace Common::Ui::Popup::ConfirmExit {

void ConfirmExitButton::ButtonAction() {
  PopupCloseButton::ButtonAction();
  if (_confirmExitPopup) _confirmExitPopup->ConfirmExitButtonClick();
}

}  // namespace Common::Ui::Popup::ConfirmExit
