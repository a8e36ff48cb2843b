// Scene-level installer for scenes that show popups: gives the scene its popup factory.
#pragma once
#include "engine/di/Container.h"

class CommonPopupInstaller {
 public:
  static void Install(engine::di::Container& c);
};
