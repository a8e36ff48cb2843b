/*
 * Opens the gate popup through the popup manager, and only logs when there is no manager or that
 * popup is already on top.
 */
#include "ui/parental/PopupParentalControl.h"

#include "engine/core/Log.h"
#include "ui/popups/PopupManager.h"

namespace ParentalControl {

PopupParentalControl::PopupParentalControl(engine::di::Container& c) : _popupManager(c.TryResolve<PopupManager>()) {}

void PopupParentalControl::Show() {
  PopupManager* manager = _popupManager.get();
  if (!manager) {
    engine::Log::Warning("Parental control: no popup manager; the question cannot be shown");
    return;
  }
  // Keeps repeated requests from stacking a second gate popup on the first.
  if (manager->LastPopupId() == PopupId::PopupParentControlAge) {
    engine::Log::Info("Parental control: the gate popup is already asking");
    return;
  }
  manager->ShowPopup(PopupId::PopupParentControlAge, {}, {});
}

}  // namespace ParentalControl
