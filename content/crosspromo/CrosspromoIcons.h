// The icon promotion: one app named per language by the icon list, shown as a small icon button in
// scenes or as the big gift card, each type under its own frequency cap, and only once the user
// has spent three minutes in the app in total.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/prefs/SerializedPrefsBool.h"
#include "content/crosspromo/AdsShowingCounters.h"
#include "content/crosspromo/CrosspromoServices.h"
#include "content/data/ZlkData.h"

namespace engine {
class Sprite;
}
namespace Advertisment {
class IAdvertismentBannerPause;
}

namespace ZLK::Crosspromo::Icon {

class IconAd {
 public:
  static constexpr float kAvailableAfterSeconds = 180.0f;
  static constexpr const char* kDebugPrefsKey = "DEBUG_CROSSPROMO_ICON";

  IconAd(const CrosspromoServices& services, CrosspromoIconType iconType) : _s(services), _iconType(iconType) {}

  void Refresh(const Data::IconLocalizationData& entry);
  bool IsAvailable();
  bool IsLoadedApp(const std::string& bundleId);
  void Show();
  void Click();
  void OpenUrl(const std::string& url);
  std::string GetUrl(const std::string& bundleId) const;
  const AdsShowingCounters* Counters() const { return _counters.get(); }

 private:
  std::string TypeName() const;

  const CrosspromoServices& _s;
  CrosspromoIconType _iconType;
  std::shared_ptr<const Data::AppInfoData> _currentAppInfoData;
  std::optional<Data::IconTypeSettingsData> _iconTypeSettings;
  std::optional<Data::IconLocalizationData> _localizationData;
  std::unique_ptr<AdsShowingCounters> _counters;
};

class IconController {
 public:
  explicit IconController(const CrosspromoServices& services);

  void Refresh(const Data::IconData& iconData, const std::string& languageCode);
  bool IsAvailable(CrosspromoIconType iconType);
  void Show(CrosspromoIconType iconType);
  void Click(CrosspromoIconType iconType);
  std::string GetUrl(const std::string& bundleId, CrosspromoIconType iconType) const;
  std::string CurrentAppBundleId() const { return _localizationData ? _localizationData->BundleId : ""; }
  IconAd* Ad(CrosspromoIconType iconType) const;

 private:
  std::map<CrosspromoIconType, std::unique_ptr<IconAd>> _iconAds;
  std::optional<Data::IconLocalizationData> _localizationData;
};

// The big gift card, shown over the scene while the network banner waits.
class BigIconController {
 public:
  static constexpr const char* BigIconAvailablePrefs = "CROSSPROMO_BIG_ICON_AVAILABLE";

  // `bannerPause` may be none (no banner to hold).
  BigIconController(const CrosspromoServices& services, IconController& icons,
                    Advertisment::IAdvertismentBannerPause* bannerPause)
      : _s(services), _icons(icons), _bannerPause(bannerPause) {}

  void SetAvailable(bool available) { _available = available; }
  bool TryToShow(std::function<void()> hideCallback);

 private:
  SerializedPrefsBool _available{BigIconAvailablePrefs, false};
  const CrosspromoServices& _s;
  IconController& _icons;
  Advertisment::IAdvertismentBannerPause* _bannerPause;
};

}  // namespace ZLK::Crosspromo::Icon
