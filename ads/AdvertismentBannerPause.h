// Hides the shown banner while any holder asks it to: a listed popup on top (the popup manager
// holds), a full-screen cross-promotion ad (the ad provider holds) or the big cross-promotion icon
// (itself). Each holder counts once; every change of the holders tells the provider again whether
// the banner is paused. The provider's raw show and close events may come on an SDK thread; only
// the cross-promotion ads', raised on the main thread, are acted on.
#pragma once
#include <string>
#include <vector>

#include "ads/AdvertismentSettings.h"
#include "ads/IAdBehavior.h"
#include "app/ads/IAdvertismentBannerPause.h"
#include "app/sound/EventSubscription.h"

class PopupManager;

class AdvertismentBannerPause : public Advertisment::IAdvertismentBannerPause {
 public:
  // The ids in whose identifier a cross-promotion ad is recognised.
  static constexpr const char* kCrosspromoMark = "Crosspromo";

  AdvertismentBannerPause(PopupManager* popupManager, Advertisment::IAdBehavior* masterAdBehavior,
                          std::vector<PopupId> autoHidePopups = AdvertismentSettings::BannerAutoHidePopupsList());

  void Pause(const void* lockObject) override;
  void Resume(const void* lockObject) override;
  bool Paused() const override { return !_lockObjects.empty(); }

  void PopupShowHandler(PopupId popupId);
  void PopupHideHandler(PopupId popupId);

 private:
  void Refresh();
  bool Listed(PopupId popupId) const;
  static bool FullScreenCrosspromo(const std::string& id, Advertisment::AdType type);

  PopupManager* _popupManager;
  Advertisment::IAdBehavior* _masterAdBehavior;
  std::vector<PopupId> _autoHidePopups;
  std::vector<const void*> _lockObjects;
  Common::Sounds::EventSubscription<PopupId> _popupShow, _popupHide, _popupClose;
  Common::Sounds::EventSubscription<std::string, Advertisment::AdType, std::string> _showed;
  Common::Sounds::EventSubscription<std::string, Advertisment::AdType> _closed;
};
