/*
 * Takes the popup manager from the container at injection and asks it for one popup when the
 * button acts.
 */
#include "ui/popups/PopupOpenButton.h"

#include "ui/popups/PopupManager.h"

void PopupOpenButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _popupManager = c.TryResolve<PopupManager>();
}

void PopupOpenButton::ButtonAction() {
  if (_popupManager) _popupManager->ShowPopup(_popupId, {}, {});
}
