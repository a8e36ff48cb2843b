/*
 * Passes a press on to the injected popup manager; without a manager the press does nothing.
 */
#include "ui/popups/PopupCloseButton.h"

#include "ui/popups/PopupManager.h"

void PopupCloseButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _popupManager = c.TryResolve<PopupManager>();
}

void PopupCloseButton::ButtonAction() {
  if (_popupManager) _popupManager->ClosePopup();
}
