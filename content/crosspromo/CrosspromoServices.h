// What the cross-promotion ads, presenters and icons share: the services they were given by the
// container (any may be missing; each use says so once in the log), the three presenters, and the
// one way a promoted link leaves the app: an allowed scheme, then the parental gate, then the URL
// opener.
#pragma once
#include <functional>
#include <string>

#include "app/ads/AdType.h"
#include "content/data/ZlkEnums.h"

class AppTimeCounterService;
namespace engine {
class IUrlOpener;
}
namespace Localization {
class ILocalizationController;
}
namespace ParentalControl {
class IParentalControl;
enum class ParentalControlShowMode : int;
}  // namespace ParentalControl
namespace Analytics {
class BaseEventsSender;
}
namespace ZLK {
class ZlkDataHolder;
}
namespace ZLK::Crosspromo::AdsView {
class ICrosspromoAdsViewController;
}

namespace ZLK::Crosspromo {

class CrosspromoLoadManager;
class AbstractCrosspromoAdType;

struct CrosspromoServices {
  ZlkDataHolder* zlkDataHolder = nullptr;
  Localization::ILocalizationController* localizationController = nullptr;
  CrosspromoLoadManager* crosspromoLoadManager = nullptr;
  AdsView::ICrosspromoAdsViewController* adsViewController = nullptr;
  ParentalControl::IParentalControl* parentalControl = nullptr;
  engine::IUrlOpener* urlOpener = nullptr;
  Analytics::BaseEventsSender* baseEvents = nullptr;
  AppTimeCounterService* appTimeCounterService = nullptr;
  // Set by the controller once it made them.
  AbstractCrosspromoAdType* presenters[3] = {nullptr, nullptr, nullptr};

  std::string CurrentRawLanguageCode() const;
  // The views, or none with one log line for the run: then nothing can be shown.
  AdsView::ICrosspromoAdsViewController* Views() const;
  AbstractCrosspromoAdType* Presenter(Advertisment::AdType type) const;
  // The running app's switch for `network` (its own info record's MediationModulesStatuses).
  bool OwnSwitch(Mediation::MediationNetwork network) const;
  // Opens `url` once an adult passed the gate, then runs `opened`. A link that is no https or
  // market address is refused with a log line and asks no question; false then.
  // The cross-promotion analytics group's words ("{type}-Show", "{type}-Click").
  void LogShowAd(const std::string& type) const;
  void LogClickAd(const std::string& type) const;
  void LogShowIcon(const std::string& type) const;
  void LogClickIcon(const std::string& type) const;
  bool OpenThroughGate(const std::string& url, ParentalControl::ParentalControlShowMode mode,
                       std::function<void()> opened) const;

 private:
  mutable bool _viewsMissingLogged = false;
};

}  // namespace ZLK::Crosspromo
