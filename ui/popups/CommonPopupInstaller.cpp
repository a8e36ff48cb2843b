#include "ui/popups/CommonPopupInstaller.h"

#include "ui/popups/PopupFactory.h"

void CommonPopupInstaller::Install(engine::di::Container& c) { c.BindInterfacesAndSelfTo<PopupFactory>(); }
