/*
 * Chooses which promoted app fills an ad slot, shows its cached media and turns clicks into store
 * visits. An ad object picks the app, by rotation for back-fill or from its configured entry for
 * featured, and passes the bundle id to the presenter of its ad type. The presenter remembers that
 * app as the current one and hands its files to the views, or falls back to a copy shipped with
 * the game. The views report back through events, which each ad filters by type and network
 * because the views and presenters are shared. A click therefore reads its address from the
 * presenter's current app.
 */
#include "content/crosspromo/CrosspromoAds.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/parental/ParentalControlSettings.h"
#include "content/ZlkDataHolder.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "content/crosspromo/CrosspromoMedia.h"
#include "content/crosspromo/ICrosspromoAdsViewController.h"
#include "content/data/RecordJson.h"
#include "content/loader/Consts.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/Resources.h"

namespace ZLK::Crosspromo {

using Icon::CrosspromoIconType;
using Loader::LoadPaths;

namespace {
// A value without a name becomes its number, so the preference keys and analytics names built from
// it are never left blank.
std::string NameOf(AdType type) {
  auto name = Common::Utils::StringEnumConverter::NameOf(type);
  return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}
// The casts to `unsigned char` are required: `toupper` and `tolower` are undefined for negative
// `char` values other than EOF.
std::string Case(std::string text, bool upper) {
  for (char& c : text)
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
  return text;
}
bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
// The record of `bundleId` when it has a store address.
std::shared_ptr<const Data::AppInfoData> StoreRecord(const CrosspromoServices& s, const std::string& bundleId) {
  // Without a store address a click would lead nowhere, so such an app counts as not loaded in the
  // ads' `IsLoadedApp` tests.
  if (!s.crosspromoLoadManager) return nullptr;
  auto app = s.crosspromoLoadManager->GetAppInfo(bundleId);
  if (!app || !app->CommonInfo || app->CommonInfo->StoreUrl.empty()) return nullptr;
  return app;
}
bool Cached(const CrosspromoServices& s, const std::string& path) {
  return s.crosspromoLoadManager && s.crosspromoLoadManager->IsResourceLoaded(path);
}
std::shared_ptr<engine::Sprite> CachedSprite(const CrosspromoServices& s, const std::string& path) {
  return s.crosspromoLoadManager ? s.crosspromoLoadManager->LoadSprite(path) : nullptr;
}
}  // namespace

// ---- presenters ----

void AbstractCrosspromoAdType::Show(MediationNetwork network, const std::string& bundleId) {
  auto app = _s.crosspromoLoadManager ? _s.crosspromoLoadManager->GetAppInfo(bundleId) : nullptr;
  const Data::AppLocalization* loc = app ? PickAppLocalization(*app, _s.CurrentRawLanguageCode()) : nullptr;
  if (!app || !loc) {
    ShowPreCached(network);
    return;
  }
  // The current app is stored before the virtual `Show` runs, because the overrides take no bundle
  // id and read these fields; the banner and rewarded ones dereference the localization unchecked.
  // It is a copy, so it does not depend on the record it was picked from.
  _currentBundleId = bundleId;
  _currentAppInfoData = app;
  _currentAppLocalization = *loc;
  Show(network);
}

std::string AbstractCrosspromoAdType::GetUrl(const std::string& bundleId, const Data::AppInfoData& appInfoData,
                                             CrosspromoAdContentType contentType) const {
  const Platform platform = _s.zlkDataHolder ? _s.zlkDataHolder->Platform : Platform::Unknown;
  const std::string category =
      _s.zlkDataHolder ? CategoryOf(_s.zlkDataHolder->PlatformData.get(), bundleId) : std::string();
  return LoadPaths::GetCrosspromoResourceUrl(
      platform, category, bundleId, _adType(), MediaLanguageCode(appInfoData, _s.CurrentRawLanguageCode()),
      contentType == CrosspromoAdContentType::Video ? Loader::Consts::Mp4Extension : Loader::Consts::PngExtension);
}

std::string AbstractCrosspromoAdType::GetCurrentAppInfoTransitionUrl() const {
  if (!_currentAppInfoData || !_currentAppInfoData->CommonInfo) return {};
  return _currentAppInfoData->CommonInfo->StoreUrl;
}

// Last resort when the app's record or media cannot be used. It serves only back-fill banners and
// interstitials: a featured or rewarded request returns here and shows nothing. Record and picture
// come from the game's own resources, so no download is needed.
void AbstractCrosspromoAdType::ShowPreCached(MediationNetwork network) {
  if (network != MediationNetwork::CrosspromoBackFill || _adType() == AdType::Rewarded) return;
  auto* views = _s.Views();
  if (!views) return;
  const Platform platform = _s.zlkDataHolder ? _s.zlkDataHolder->Platform : Platform::Android;
  const std::string recordPath = LoadPaths::BackFillPreCacheAppInfoLoadPath.GetResourcesPath(platform, false);
  std::string error;
  std::optional<std::string> text = engine::Resources::LoadText(recordPath);
  std::shared_ptr<Data::AppInfoData> record = text ? Data::ParseDocument<Data::AppInfoData>(*text, error) : nullptr;
  const std::string spritePath = LoadPaths::GetCrosspromoResourcePreCachePath(platform, _adType(), "");
  std::optional<std::vector<uint8_t>> bytes = engine::Resources::LoadBytes(spritePath);
  auto texture = std::make_shared<engine::Texture>(2, 2);
  // Everything must load and decode before any current field changes; on a failure the presenter
  // keeps the app it had.
  if (!record || !bytes || !engine::Png::DecodeInto(*texture, bytes->data(), bytes->size())) {
    engine::Log::Error("Crosspromo: the shipped back-fill copy (" + recordPath + ", " + spritePath +
                       ") is missing or broken; nothing is shown");
    return;
  }
  // The shipped app becomes the current one, so a click on its picture opens its own store address
  // and not that of the app that could not be shown.
  _currentBundleId = record->CommonInfo ? record->CommonInfo->BundleId : std::string();
  _currentAppInfoData = record;
  if (record->AppLocalizationData && record->AppLocalizationData->Default)
    _currentAppLocalization = *record->AppLocalizationData->Default;
  else _currentAppLocalization.reset();
  auto sprite = engine::Sprite::Create(texture, {0.5f, 0.5f});
  // Rewarded has already returned above, so the other branch can only be an interstitial.
  if (_adType() == AdType::Banner) views->BannerGroupView().Show(MediationNetwork::CrosspromoBackFill, sprite);
  else views->InterstitialGroupView().Show(MediationNetwork::CrosspromoBackFill, sprite);
}

void CrosspromoBanner::Show(MediationNetwork network) {
  auto* views = _s.Views();
  if (!views) return;
  const std::string& b = _currentBundleId;
  // The banner type of the current localization decides which single file is looked for; an image
  // does not stand in for a missing video. A missing file leaves the switch for the shipped copy,
  // while any other type shows nothing at all.
  switch (_currentAppLocalization->BannerType) {
    case CrosspromoAdContentType::Video: {
      const std::string path = LoadPaths::GetCrosspromoVideoCachePath(b, AdType::Banner, Language());
      if (Cached(_s, path)) {
        views->BannerGroupView().Show(network, path);
        return;
      }
      break;
    }
    case CrosspromoAdContentType::Image: {
      const std::string path = LoadPaths::GetCrosspromoImageCachePath(b, AdType::Banner, Language());
      if (auto sprite = Cached(_s, path) ? CachedSprite(_s, path) : nullptr) {
        views->BannerGroupView().Show(network, sprite);
        return;
      }
      break;
    }
    default: return;
  }
  ShowPreCached(network);
}

void CrosspromoBanner::Hide() {
  if (auto* views = _s.Views()) views->BannerGroupView().Hide();
}

void CrosspromoBanner::Pause(bool paused) {
  if (auto* views = _s.Views()) views->BannerGroupView().SetPause(paused);
}

void CrosspromoInterstitial::Show(MediationNetwork network) {
  auto* views = _s.Views();
  if (!views) return;
  const std::string path = LoadPaths::GetCrosspromoImageCachePath(_currentBundleId, AdType::Interstitial, Language());
  // A file that is cached but gives no sprite is treated like a missing one and falls through to
  // the shipped copy.
  if (auto sprite = Cached(_s, path) ? CachedSprite(_s, path) : nullptr) {
    views->InterstitialGroupView().Show(network, sprite);
    return;
  }
  ShowPreCached(network);
}

void CrosspromoRewarded::Show(MediationNetwork network) {
  auto* views = _s.Views();
  if (!views) return;
  const std::string icon = LoadPaths::GetCrosspromoIconCachePath(_currentBundleId, CrosspromoIconType::Big);
  const std::string video = LoadPaths::GetCrosspromoVideoCachePath(_currentBundleId, AdType::Rewarded, Language());
  // The reward view needs the big icon as well as the video, so one without the other is not
  // enough.
  if (Cached(_s, icon) && Cached(_s, video)) {
    if (auto sprite = CachedSprite(_s, icon)) {
      views->RewardGroupView().Show(network, video, sprite, _currentAppLocalization->IconDesciption);
      return;
    }
  }
  // For this ad type the call returns without showing anything, since there is no shipped rewarded
  // copy; the ads' `IsLoaded` tests are what keep a request from ending here.
  ShowPreCached(network);
}

// ---- ads ----

AbstractCrosspromoAd::~AbstractCrosspromoAd() = default;

// Does nothing while there are no views, so it can be called again later; once subscribed, further
// calls are ignored and no event is handled twice. The handlers capture `this`, so `Release` has
// to run before the ad is destroyed.
void AbstractCrosspromoAd::Init() {
  auto* views = _s.Views();
  if (!views || _subscribedViews) return;
  _subscribedViews = views;
  views->OnClick.Add([this](AdType t, MediationNetwork n) { ClickHandler(t, n); }, this);
  views->OnShow.Add([this](AdType t, MediationNetwork n) { ShowHandler(t, n); }, this);
  views->OnHide.Add([this](AdType t, MediationNetwork n) { HideHandler(t, n); }, this);
}

void AbstractCrosspromoAd::Release() {
  // Unsubscribes from the views remembered by `Init`, not from whatever `_s.Views()` returns now.
  // Clearing the pointer makes a second call harmless and lets `Init` subscribe again.
  if (!_subscribedViews) return;
  _subscribedViews->OnClick.RemoveOwner(this);
  _subscribedViews->OnShow.RemoveOwner(this);
  _subscribedViews->OnHide.RemoveOwner(this);
  _subscribedViews = nullptr;
}

std::string AbstractCrosspromoAd::_analyticsAdType() const {
  return Case(NameOf(GetAdType()), false) + "_" +
         (GetMediationNetwork() == MediationNetwork::CrosspromoFeatured ? "featured" : "backfill");
}

void AbstractCrosspromoAd::ShowHandler(AdType adType, MediationNetwork network) {
  // Back-fill and featured ads of one type hear the same events; without this test one show would
  // be logged under both names.
  if (!Mine(adType, network)) return;
  _s.LogShowAd(_analyticsAdType());
  OnShow.Invoke();
}

void AbstractCrosspromoAd::HideHandler(AdType adType, MediationNetwork network) {
  if (Mine(adType, network)) OnHide.Invoke();
}

// The address is taken from the presenter at the time of the click, so it belongs to the app the
// presenter last made current. With no presenter or no address the click is dropped before it is
// logged.
void AbstractCrosspromoAd::ClickHandler(AdType adType, MediationNetwork network) {
  if (!Mine(adType, network)) return;
  AbstractCrosspromoAdType* presenter = _s.Presenter(adType);
  const std::string url = presenter ? presenter->GetCurrentAppInfoTransitionUrl() : std::string();
  if (!url.empty()) Transition(url);
}

void AbstractCrosspromoAd::Transition(const std::string& url) {
  // The address comes from app records or ad settings, so its form is tested before anything is
  // logged or opened.
  if (!IsAllowedPromotedUrl(url)) {
    engine::Log::Warning("Crosspromo: the link '" + url + "' is no https or market address; it is not opened");
    return;
  }
  // The click is logged before the parental gate, whatever the gate decides; `OnClick` is handed
  // over as a callback and is left to the gate to run.
  _s.LogClickAd(_analyticsAdType());
  _s.OpenThroughGate(url, ParentalControl::ParentalControlSettings::ZlkParentalControlShowMode,
                     [this] { OnClick.Invoke(); });
}

// This base version looks for a still image, which suits the interstitials; the banner and
// rewarded ads override it because they need other files.
bool AbstractCrosspromoAd::IsLoadedApp(const std::string& bundleId) const {
  auto app = StoreRecord(_s, bundleId);
  if (!app) return false;
  return Cached(_s, LoadPaths::GetCrosspromoImageCachePath(bundleId, GetAdType(),
                                                           MediaLanguageCode(*app, _s.CurrentRawLanguageCode())));
}

bool AbstractCrosspromoAd::BannerFileCached(const std::string& bundleId, const Data::AppInfoData& app) const {
  const Data::AppLocalization* loc = PickAppLocalization(app, _s.CurrentRawLanguageCode());
  if (!loc) return false;
  // Looks for the same file, under the same language code, that `CrosspromoBanner::Show` will ask
  // for. The two must stay in step, or an app reported as loaded would end in the fallback.
  if (loc->BannerType == CrosspromoAdContentType::Video)
    return Cached(_s, LoadPaths::GetCrosspromoVideoCachePath(bundleId, AdType::Banner, loc->LanguageCode));
  return Cached(_s, LoadPaths::GetCrosspromoImageCachePath(bundleId, AdType::Banner, loc->LanguageCode));
}

bool AbstractCrosspromoAd::RewardedFilesCached(const std::string& bundleId, const Data::AppInfoData& app) const {
  return Cached(_s, LoadPaths::GetCrosspromoIconCachePath(bundleId, CrosspromoIconType::Big)) &&
         Cached(_s, LoadPaths::GetCrosspromoVideoCachePath(bundleId, AdType::Rewarded,
                                                           MediaLanguageCode(app, _s.CurrentRawLanguageCode())));
}

void AbstractCrosspromoAd::Show(const std::string& bundleId) {
  if (AbstractCrosspromoAdType* presenter = _s.Presenter(GetAdType())) presenter->Show(GetMediationNetwork(), bundleId);
}

// ---- back-fill ----

BackFillWaterafall::BackFillWaterafall(std::string bundleId, Data::BackFillLocalizationData localizationData,
                                       AdType adType)
    : _bundleId(std::move(bundleId)),
      _localizationData(std::move(localizationData)),
      _mainAppCounter(
          Loader::LoadPath::FormatPath(BackFillWaterfallMainAppCounterPrefsFormat, {Case(NameOf(adType), true)}), -1),
      _otherAppCounter(
          Loader::LoadPath::FormatPath(BackFillWaterfallOtherAppCounterPrefsFormat, {Case(NameOf(adType), true)}), -1) {
}

// -1 stands for "nothing drawn yet", as both counters are raised before use and so start at 0.
// Lower values must not get through: -5 would become -4 and be used as an index into the list.
int BackFillWaterafall::Read(const SerializedPrefsInt& counter) {
  const int value = counter.Value();
  if (value < -1) {
    engine::Log::Warning("Crosspromo: a stored back-fill counter is " + std::to_string(value) + "; read as -1");
    return -1;
  }
  return value;
}

// When the running app is the main app or the first of the others, the answer is fixed and the
// counters stay untouched: each of the two promotes the other. Any other app takes part in the
// rotation. An empty list gives none even if a main app is set.
std::optional<std::string> BackFillWaterafall::GetNextApp() {
  const auto& others = _localizationData.OtherApps;
  if (others.empty()) return std::nullopt;
  if (_bundleId == _localizationData.MainApp) return others[0];
  if (_bundleId == others[0]) return _localizationData.MainApp;
  return GetMainApp();
}

// Even values draw the main app and odd ones pass the turn on. From a fresh counter the values 0,
// 1, 2, 3 give main, other, main, other.
std::optional<std::string> BackFillWaterafall::GetMainApp() {
  const int value = Read(_mainAppCounter) + 1;
  _mainAppCounter = value;
  if (value % 2 == 0) return _localizationData.MainApp;
  return GetOtherApp();
}

std::optional<std::string> BackFillWaterafall::GetOtherApp() {
  const auto& others = _localizationData.OtherApps;
  if (others.empty()) return std::nullopt;
  auto it = std::find(others.begin(), others.end(), _bundleId);
  const int k = it == others.end() ? -1 : static_cast<int>(it - others.begin());
  int counter = Read(_otherAppCounter) + 1;
  // The turn wraps at the running app's own place, so it never promotes itself or the apps after
  // it. With others A, B, C, D and C running, `k` is 2 and the draws go A, B, A, B; an app outside
  // the list has `k` -1 and goes through all four.
  if ((k >= 0 && counter >= k) || counter >= static_cast<int>(others.size())) counter = 0;
  _otherAppCounter = counter;
  return others[static_cast<size_t>(counter)];
}

void AbstractBackFillAd::Refresh(const Data::BackFillLocalizationData& entry) {
  _localizationData = entry;
  const std::string own = _s.zlkDataHolder ? _s.zlkDataHolder->BundleId : std::string();
  // The rotation is rebuilt with the new list, but its counters are read from the preferences, so
  // it goes on from the last stored turn.
  _backFillWaterfall = std::make_unique<BackFillWaterafall>(own, entry, GetAdType());
}

// No media are checked, because a banner or interstitial can still fall back to the shipped copy.
// The rewarded ad has no such copy and adds its own test.
bool AbstractBackFillAd::IsLoaded() const { return _s.adsViewController && _s.OwnSwitch(GetMediationNetwork()); }

// Draws until an app with cached media turns up. Each draw in the rotation moves the stored
// counters, so skipped apps use up their turn. The limit ends the search when nothing is cached;
// the last app drawn is then shown anyway, which leaves the fallback to the presenter.
void AbstractBackFillAd::Show() {
  if (!_backFillWaterfall) return;
  static constexpr int kDraws = 100;
  std::optional<std::string> app;
  for (int i = 0; i < kDraws; ++i) {
    app = _backFillWaterfall->GetNextApp();
    if (!app || IsLoadedApp(*app)) break;
  }
  if (!app) {
    engine::Log::Warning("Crosspromo: the back-fill list has no app to draw; nothing is shown");
    return;
  }
  Show(*app);
}

bool BackFillBanner::IsLoadedApp(const std::string& bundleId) const {
  auto app = StoreRecord(_s, bundleId);
  return app && BannerFileCached(bundleId, *app);
}

void BackFillBanner::Hide() {
  // `Presenter` returns the base type, which has no `Hide`; the cast reaches the banner's own, and
  // a missing presenter is simply skipped.
  if (auto* banner = dynamic_cast<CrosspromoBanner*>(_s.Presenter(AdType::Banner))) banner->Hide();
}

// Tests the listed apps directly instead of drawing them, so asking whether an ad is ready does
// not advance the rotation.
bool BackFillRewarded::IsLoaded() const {
  if (!AbstractBackFillAd::IsLoaded() || !_localizationData) return false;
  if (IsLoadedApp(_localizationData->MainApp)) return true;
  return std::any_of(_localizationData->OtherApps.begin(), _localizationData->OtherApps.end(),
                     [this](const std::string& id) { return IsLoadedApp(id); });
}

bool BackFillRewarded::IsLoadedApp(const std::string& bundleId) const {
  auto app = StoreRecord(_s, bundleId);
  return app && RewardedFilesCached(bundleId, *app);
}

// ---- featured ----

void AbstractFeatureAd::Refresh(const Data::FeaturedLocalizationData& entry) {
  _localizationData = entry;
  // The counters hold a reference to `_adTypeSettings`, so they go before the settings are reset
  // and are built again only after the new ones are in place.
  _counters.reset();
  _adTypeSettings.reset();
  for (const auto& settings : entry.AdTypeSettings)
    if (settings.AdType == GetAdType()) {
      _adTypeSettings = settings;
      break;
    }
  // The reference passed on is to the member copy, not to `entry`, which need not outlive this
  // call. Without settings for this ad type there are no counters, and the ad is neither loaded
  // nor shown.
  if (_adTypeSettings)
    _counters =
        std::make_unique<AdsShowingCounters>(entry.BundleId, _s.CurrentRawLanguageCode(), "FEATURED", *_adTypeSettings);
}

bool AbstractFeatureAd::IsLoaded() const {
  if (!_s.adsViewController || !_s.OwnSwitch(GetMediationNetwork()) || !_localizationData) return false;
  const auto& e = *_localizationData;
  const std::string own = _s.zlkDataHolder ? _s.zlkDataHolder->BundleId : std::string();
  // The entry must be switched on, name an app, list the running app among those it may appear in
  // and have its media cached; the frequency limits come last.
  return e.Enabled && !e.BundleId.empty() && Contains(e.ShowInApps, own) && IsLoadedApp(e.BundleId) && _counters &&
         _counters->IsAvailable();
}

// Neither the switch nor the limits are tested again here, so callers must ask `IsLoaded` first.
// The show is counted before the presenter is called.
void AbstractFeatureAd::Show() {
  if (!_localizationData || !_counters) return;
  _counters->Show();
  Show(_localizationData->BundleId);
}

// The click counts towards the limit before any link is tried. A special link replaces the store
// address but still goes through `Transition`, with the same address test and parental gate.
void AbstractFeatureAd::ClickHandler(AdType adType, MediationNetwork network) {
  if (!Mine(adType, network)) return;
  if (_counters) _counters->Click();
  if (!_adTypeSettings || _adTypeSettings->SpecialLink.empty()) AbstractCrosspromoAd::ClickHandler(adType, network);
  else Transition(_adTypeSettings->SpecialLink);
}

bool FeaturedBanner::IsLoadedApp(const std::string& bundleId) const {
  auto app = StoreRecord(_s, bundleId);
  return app && BannerFileCached(bundleId, *app);
}

void FeaturedBanner::Hide() {
  if (auto* banner = dynamic_cast<CrosspromoBanner*>(_s.Presenter(AdType::Banner))) banner->Hide();
}

// Needs the icon and the video together, since a featured rewarded ad has nothing to fall back on.
bool FeaturedRewarded::IsLoadedApp(const std::string& bundleId) const {
  auto app = StoreRecord(_s, bundleId);
  return app && RewardedFilesCached(bundleId, *app);
}

}  // namespace ZLK::Crosspromo
