// Fixed settings of the app-level ads services.
#pragma once
#include <vector>

#include "ui/popups/PopupId.h"

struct AdvertismentSettings {
  // The popups that hide the banner while they are on top: none in this app.
  static const std::vector<PopupId>& BannerAutoHidePopupsList() {
    static const std::vector<PopupId> kList;
    return kList;
  }
};
