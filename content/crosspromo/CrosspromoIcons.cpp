/*
 * Decides whether a promoted app's icon may appear, and counts, logs and follows its clicks.
 * IconController picks the list entry for the language and gives the same entry to its IconAd
 * objects, one per icon type, which build their frequency counters from it. IsAvailable must run
 * before Click can use the store link, because it is what looks up the app's record.
 * BigIconController adds its own saved switch on top, and holds the network banner while the card
 * is open.
 */
#include "content/crosspromo/CrosspromoIcons.h"

#include <algorithm>

#include "app/ads/IAdvertismentBannerPause.h"
#include "app/parental/ParentalControlSettings.h"
#include "app/session/AppTimeCounterService.h"
#include "content/ZlkDataHolder.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "content/crosspromo/CrosspromoMedia.h"
#include "content/crosspromo/ICrosspromoAdsViewController.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

namespace ZLK::Crosspromo::Icon {

using Loader::LoadPaths;

// A value without a name is written as its number, so the log still tells it apart.
std::string IconAd::TypeName() const {
  auto name = Common::Utils::StringEnumConverter::NameOf(_iconType);
  return name ? std::string(*name) : std::to_string(static_cast<int>(_iconType));
}

// Settings and counters are cleared before the search, so nothing of the previous app survives.
// The first settings entry for this type wins; a type with none gets no counters, and IsAvailable
// then answers false.
void IconAd::Refresh(const Data::IconLocalizationData& entry) {
  _localizationData = entry;
  _iconTypeSettings.reset();
  _counters.reset();
  for (const auto& settings : entry.IconTypeSettings)
    if (settings.IconType == _iconType) {
      _iconTypeSettings = settings;
      break;
    }
  if (_iconTypeSettings)
    _counters =
        std::make_unique<AdsShowingCounters>(entry.BundleId, _s.CurrentRawLanguageCode(), "ICON", *_iconTypeSettings);
}

// The debug preference skips the time in the app, the module switch, the entry's Enabled flag, the
// ShowInApps list and the frequency cap. It still needs the app's own record, a bundle id, loaded
// media and counters.
bool IconAd::IsAvailable() {
  const bool debug = engine::PrefsStore::Get().GetInt(kDebugPrefsKey, 0) == 1;
  if (!debug) {
    // A missing time service counts as zero seconds, which keeps the icon hidden. A total of 179
    // fails and 180 passes.
    const float total = _s.appTimeCounterService ? _s.appTimeCounterService->TotalSessionTimer() : 0.0f;
    if (total < kAvailableAfterSeconds) return false;
  }
  const Data::AppInfoData* own = _s.zlkDataHolder ? _s.zlkDataHolder->AppInfoData.get() : nullptr;
  if (!own) return false;
  if (!debug && (!own->MediationModulesStatuses || !own->MediationModulesStatuses->CrosspromoIcon)) return false;
  if (!_localizationData || (!debug && !_localizationData->Enabled) || _localizationData->BundleId.empty())
    return false;
  if (!debug) {
    // The running app has to be named here, so an empty list shows the icon in no app.
    const auto& apps = _localizationData->ShowInApps;
    if (std::find(apps.begin(), apps.end(), _s.zlkDataHolder->BundleId) == apps.end()) return false;
  }
  if (!IsLoadedApp(_localizationData->BundleId) || !_counters) return false;
  return debug || _counters->IsAvailable();
}

// More than a test: it also stores the record that Click later takes the store address from, or
// clears it when there is none. The early return also covers a missing load manager, which the
// last line uses untested.
bool IconAd::IsLoadedApp(const std::string& bundleId) {
  _currentAppInfoData = _s.crosspromoLoadManager ? _s.crosspromoLoadManager->GetAppInfo(bundleId) : nullptr;
  if (!_currentAppInfoData) return false;
  return _s.crosspromoLoadManager->IsResourceLoaded(LoadPaths::GetCrosspromoIconCachePath(bundleId, _iconType));
}

void IconAd::Show() {
  _s.LogShowIcon(TypeName());
  if (_counters) _counters->Show();
}

void IconAd::Click() {
  _s.LogClickIcon(TypeName());
  if (_counters) _counters->Click();
  // The link set for this icon type wins over the store page. With neither, the click is still
  // logged and counted but opens nothing.
  if (_iconTypeSettings && !_iconTypeSettings->SpecialLink.empty()) {
    OpenUrl(_iconTypeSettings->SpecialLink);
    return;
  }
  if (_currentAppInfoData && _currentAppInfoData->CommonInfo && !_currentAppInfoData->CommonInfo->StoreUrl.empty())
    OpenUrl(_currentAppInfoData->CommonInfo->StoreUrl);
}

void IconAd::OpenUrl(const std::string& url) {
  using ParentalControl::ParentalControlSettings;
  _s.OpenThroughGate(url,
                     _iconType == CrosspromoIconType::Big ? ParentalControlSettings::ZlkParentalControlShowMode
                                                          : ParentalControlSettings::AppParentalControlShowMode,
                     nullptr);
}

std::string IconAd::GetUrl(const std::string& bundleId) const {
  const Platform platform = _s.zlkDataHolder ? _s.zlkDataHolder->Platform : Platform::Unknown;
  const std::string category =
      _s.zlkDataHolder ? CategoryOf(_s.zlkDataHolder->PlatformData.get(), bundleId) : std::string();
  return LoadPaths::GetCrosspromoIconUrl(platform, category, bundleId, _iconType);
}

IconController::IconController(const CrosspromoServices& services) {
  // Other values, such as the button's default Unknown, have no ad: Ad returns null for them,
  // IsAvailable answers false, and Show and Click do nothing.
  for (CrosspromoIconType t : {CrosspromoIconType::Small, CrosspromoIconType::Big, CrosspromoIconType::WinPopup})
    _iconAds[t] = std::make_unique<IconAd>(services, t);
}

IconAd* IconController::Ad(CrosspromoIconType iconType) const {
  auto it = _iconAds.find(iconType);
  return it == _iconAds.end() ? nullptr : it->second.get();
}

void IconController::Refresh(const Data::IconData& iconData, const std::string& languageCode) {
  const auto* entry = Data::PickLocalized(iconData.List, iconData.Default, languageCode);
  // With no entry to pick, the controller and its ads all keep the previous one, so they go on
  // naming the same app.
  if (!entry) return;
  _localizationData = *entry;
  for (auto& [type, ad] : _iconAds) ad->Refresh(*entry);
}

bool IconController::IsAvailable(CrosspromoIconType iconType) {
  IconAd* ad = Ad(iconType);
  return ad && ad->IsAvailable();
}

void IconController::Show(CrosspromoIconType iconType) {
  if (IconAd* ad = Ad(iconType)) ad->Show();
}

void IconController::Click(CrosspromoIconType iconType) {
  if (IconAd* ad = Ad(iconType)) ad->Click();
}

std::string IconController::GetUrl(const std::string& bundleId, CrosspromoIconType iconType) const {
  IconAd* ad = Ad(iconType);
  return ad ? ad->GetUrl(bundleId) : std::string();
}

// Everything that can fail is checked before the banner is paused or the display counted, so a
// false answer leaves nothing to undo. In that case `hideCallback` is not called.
bool BigIconController::TryToShow(std::function<void()> hideCallback) {
  if (!_available.Value() || !_icons.IsAvailable(CrosspromoIconType::Big)) return false;
  auto* views = _s.Views();
  if (!views || !_s.crosspromoLoadManager) return false;
  const std::string bundleId = _icons.CurrentAppBundleId();
  auto sprite =
      _s.crosspromoLoadManager->LoadSprite(LoadPaths::GetCrosspromoIconCachePath(bundleId, CrosspromoIconType::Big));
  if (!sprite) return false;
  auto app = _s.crosspromoLoadManager->GetAppInfo(bundleId);
  if (!app) return false;
  const Data::AppLocalization* loc = PickAppLocalization(*app, _s.CurrentRawLanguageCode());
  // An app without a text for the language is shown with an empty description.
  const std::string description = loc ? loc->IconDesciption : std::string();
  if (_bannerPause) _bannerPause->Pause(this);
  _icons.Show(CrosspromoIconType::Big);
  // The callbacks run after this method has returned, so they take copies of these pointers.
  // `this` serves only as the key that matches Resume to Pause.
  Advertisment::IAdvertismentBannerPause* pause = _bannerPause;
  IconController* icons = &_icons;
  views->IconGroupView().Show(
      sprite, description, [icons] { icons->Click(CrosspromoIconType::Big); },
      [this, pause, hideCallback = std::move(hideCallback)] {
        // The banner resumes before the caller's callback runs, so that callback already finds
        // this hold released.
        if (pause) pause->Resume(this);
        if (hideCallback) hideCallback();
      });
  return true;
}

}  // namespace ZLK::Crosspromo::Icon
