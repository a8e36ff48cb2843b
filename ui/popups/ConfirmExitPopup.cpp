/*
 * Picks up the exit action, if one is bound, from the container that builds the popup; without one
 * a click does nothing.
 */
#include "ui/popups/ConfirmExitPopup.h"

#include "engine/di/Container.h"

namespace Common::Ui::Popup::ConfirmExit {

void ConfirmExitPopup::Inject(engine::di::Container& c) {
  PopupScreenWindow::Inject(c);
  if (PopupAction* action = c.TryResolve<PopupAction>()) InjectionParams(*action);
}

void ConfirmExitPopup::ConfirmExitButtonClick() {
  if (_confirmExitCallback) _confirmExitCallback();
}

}  // namespace Common::Ui::Popup::ConfirmExit
