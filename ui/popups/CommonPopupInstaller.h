// Scene-level installer for scenes that show popups: gives the scene its popup factory.
#pragma once
#include "engine/di/Container.h"

namespace CommonPopupInstaller {

void Install(engine::di::Container& c);

}  // namespace CommonPopupInstaller
