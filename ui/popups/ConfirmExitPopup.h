// The exit question: a window whose yes-button closes it and runs the exit action its opener
// passed in.
#pragma once
#include "ui/popups/PopupArgument.h"
#include "ui/popups/PopupScreenWindow.h"

namespace Common::Ui::Popup::ConfirmExit {

class ConfirmExitPopup : public PopupScreenWindow {
 public:
  // Takes the exit action from the opener's arguments.
  void Inject(engine::di::Container& c) override;
  void InjectionParams(PopupAction confirmExitCallback) { _confirmExitCallback = std::move(confirmExitCallback); }
  void ConfirmExitButtonClick();
  bool HasExitAction() const { return static_cast<bool>(_confirmExitCallback); }

 private:
  friend class ConfirmExitButton;
  PopupAction _confirmExitCallback;
};

}  // namespace Common::Ui::Popup::ConfirmExit
