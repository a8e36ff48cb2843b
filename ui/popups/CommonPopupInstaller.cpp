/*
 * Binds the popup factory under its own type and its declared interfaces.
 */
#include "ui/popups/CommonPopupInstaller.h"

#include "ui/popups/PopupFactory.h"

namespace CommonPopupInstaller {

void Install(engine::di::Container& c) { c.BindInterfacesAndSelfTo<PopupFactory>(); }

}  // namespace CommonPopupInstaller
