// The exit question's yes-button: closes the popup and, without waiting for it to go, exits.
#pragma once
#include "ui/popups/ConfirmExitPopup.h"
#include "ui/popups/PopupCloseButton.h"

namespace Common::Ui::Popup::ConfirmExit {

class ConfirmExitButton : public PopupCloseButton {
 public:
  ConfirmExitPopup* _confirmExitPopup = nullptr;

  void ButtonAction() override;
};

}  // namespace Common::Ui::Popup::ConfirmExit
