/*
 * Starts the AdMob SDK and runs the load, show and release cycle of three kinds of ad. A Load
 * creates a fresh SDK object, numbers the attempt through _loads, installs callbacks and then
 * sends the request; the answer returns through OnMainThread, where an outdated number or a
 * released object makes it do nothing. An accepted answer goes to the adapter as a network event
 * and to the zone's own Loaded or FailedLoaded. The banner zone holds two views, one cached and
 * one on screen, so a replacement can load while the other is showing.
 */
#include "ads/adapters/AdMobAdapter.h"

#include "ads/MediationController.h"
#include "app/debug/IDebugService.h"
#include "app/device/DeviceInfo.h"

namespace ZLK::Mediation::Adapters::AdMob {
namespace {

constexpr const char* kTag = "DEBUG_ADS";
const engine::Color kRed(1, 0, 0);

void RedLog(Common::IDebugService* debug, const char* line) {
  if (debug) debug->Log(kTag, line, kRed);
}

}  // namespace

void AdMobAdapter::Init() {
  AbstractMediationNetworkAdapter::Init();
  sdk::MobileAds::SetiOSAppPauseOnBackground(true);
  // Nothing waits for the SDK: a load asked before it is ready waits inside the SDK.
  sdk::MobileAds::Initialize([] {});
}

sdk::AdPosition AdMobAdapter::GetBannerPosition(BannerPosition position) {
  return position == BannerPosition::Top ? sdk::AdPosition::Top : sdk::AdPosition::Bottom;
}

// The fallback uses at(), which throws on a missing key, so the map has to keep its Banner entry.
// Leaderboard gives 728 by 90; a size that is not in the map gives 320 by 50.
std::pair<int, int> AdMobAdapter::GetBannerSize(sdk::AdSize size) const {
  auto it = _bannersSize.find(size);
  return it != _bannersSize.end() ? it->second : _bannersSize.at(sdk::AdSize::Banner);
}

// The size is settled once, here, and every later Load of this zone reuses it.
AdMobBannerZone::AdMobBannerZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record)
    : AbstractAdsZone(adapter, record, AdType::Banner),
      _adSize(Common::DeviceInfo::DeviceType() == ::DeviceType::tablet ? sdk::AdSize::Leaderboard
                                                                       : sdk::AdSize::Banner) {}

AdMobBannerZone::~AdMobBannerZone() {
  Release(_cachedBanner);
  Release(_showedBanner);
}

void AdMobBannerZone::Load() {
  if (ZoneData().ZoneId.empty()) return RedLog(_debugService, "AdMobBanner zone id IsNullOrEmpty");
  // A view still cached here never loaded (the waterfall loads only zones without an ad): let it go.
  Release(_cachedBanner);
  _cachedBanner = sdk::BannerView::Create(ZoneData().ZoneId, _adSize,
                                          AdMobAdapter::GetBannerPosition(MediationSettings::kBannerPosition));
  // The number ties an answer to its load. If the first load takes 1 and a second makes _loads 2,
  // a late answer carrying 1 fails the comparison and can't touch the second view. After a Dispose
  // the number still matches, and the null check on _cachedBanner stops the answer instead.
  const int load = ++_loads;
  // SDK threads only hand over; the zone changes on the main thread, and only for its current view.
  sdk::BannerCallbacks callbacks;
  callbacks.loaded = [this, load] {
    OnMainThread([this, load] {
      if (load != _loads || !_cachedBanner) return;
      // The SDK puts a banner on screen when it loads.
      _cachedBanner->Hide();
      _isLoadingInProgress = false;
      _isLoaded = true;
      _adapter->Loaded(ZoneData(), AdType::Banner);
      Loaded();
    });
  };
  callbacks.failedToLoad = [this, load](const sdk::AdError& error) {
    // The message is copied into the task, because the error reference belongs to the SDK's call
    // and may be gone by the time the main thread runs this.
    OnMainThread([this, load, message = error.message] {
      if (load != _loads || !_cachedBanner) return;
      _isLoaded = false;
      _isLoadingInProgress = false;
      // Released before the failure is reported, so code reacting to the report finds an empty
      // cache.
      Release(_cachedBanner);
      _adapter->FailedLoad(ZoneData(), AdType::Banner, message);
      FailedLoaded();
    });
  };
  callbacks.opening = [this] { OnMainThread([this] { _adapter->Clicked(ZoneData(), AdType::Banner); }); };
  callbacks.closed = [this] { OnMainThread([this] { _adapter->Closed(ZoneData(), AdType::Banner); }); };
  _cachedBanner->SetCallbacks(std::move(callbacks));
  // Show leaves _isLoaded true and relies on the empty _cachedBanner to read as not loaded. With a
  // new view cached, that old flag would pass for a finished load, so it is cleared here. Both
  // flags are set before the request goes out, so they can't overwrite its answer.
  _isLoaded = false;
  _isLoadingInProgress = true;
  _cachedBanner->LoadAd(_adapter->CreateAdRequest());
}

void AdMobBannerZone::Show() {
  if (!IsLoaded()) return;
  // The banner already on screen is destroyed first; otherwise the zone would lose its only
  // pointer to it while it still showed.
  Release(_showedBanner);
  _showedBanner = std::move(_cachedBanner);
  _showedBanner->Show();
  // No longer loaded: the next caching pass fetches a replacement while this one stays on screen.
  _cachedBanner = nullptr;
  _adapter->Showed(ZoneData(), AdType::Banner);
}

void AdMobBannerZone::Hide() {
  if (!_showedBanner) return;
  _showedBanner->Hide();
  Release(_showedBanner);
}

// Keeps the view in both directions, unlike Hide, which destroys it and leaves nothing to resume.
void AdMobBannerZone::Pause(bool status) {
  if (!_showedBanner) return;
  if (status) _showedBanner->Hide();
  else _showedBanner->Show();
}

// Drops the cached view and leaves the one on screen alone.
void AdMobBannerZone::Dispose() {
  _isLoaded = false;
  Release(_cachedBanner);
}

// Takes the field by reference so that it ends up null, which makes a second call harmless.
// Callbacks are cleared before Destroy because they capture the zone by raw pointer.
void AdMobBannerZone::Release(std::shared_ptr<sdk::BannerView>& view) {
  if (!view) return;
  view->ClearCallbacks();
  view->Destroy();
  view = nullptr;
}

void AdMobInterstitialZone::Load() {
  if (ZoneData().ZoneId.empty()) return RedLog(_debugService, "AdMobIntestitial zone id IsNullOrEmpty");
  // One that is still held never reached the screen; it is let go, not left behind.
  Dispose();
  _interstitial = sdk::InterstitialAd::Create(ZoneData().ZoneId);
  const int load = ++_loads;
  sdk::InterstitialCallbacks callbacks;
  callbacks.loaded = [this, load] {
    OnMainThread([this, load] {
      if (load != _loads || !_interstitial) return;
      _isLoadingInProgress = false;
      _adapter->Loaded(ZoneData(), AdType::Interstitial);
      Loaded();
    });
  };
  callbacks.failedToLoad = [this, load](const sdk::AdError& error) {
    OnMainThread([this, load, message = error.message] {
      if (load != _loads || !_interstitial) return;
      _isLoadingInProgress = false;
      Dispose();
      _adapter->FailedLoad(ZoneData(), AdType::Interstitial, message);
      FailedLoaded();
    });
  };
  callbacks.opening = [this] { OnMainThread([this] { _adapter->Showed(ZoneData(), AdType::Interstitial); }); };
  callbacks.closed = [this, load] {
    OnMainThread([this, load] {
      // A newer Load may have replaced the ad before this task runs; the check keeps the close of
      // the old ad from destroying the new one. The close is reported either way.
      if (load == _loads) Dispose();
      _adapter->Closed(ZoneData(), AdType::Interstitial);
    });
  };
  _interstitial->SetCallbacks(std::move(callbacks));
  _isLoadingInProgress = true;
  _interstitial->LoadAd(_adapter->CreateAdRequest());
}

void AdMobInterstitialZone::Show(const std::string&) {
  if (IsLoaded()) _interstitial->Show();
}

void AdMobInterstitialZone::Dispose() {
  if (!_interstitial) return;
  _interstitial->ClearCallbacks();
  _interstitial->Destroy();
  _interstitial = nullptr;
}

// Dispose is empty for rewarded ads, so the destructor has to free the object itself.
AdMobRewardZone::~AdMobRewardZone() {
  if (!_rewardedAd) return;
  _rewardedAd->ClearCallbacks();
  _rewardedAd->Destroy();
}

void AdMobRewardZone::Load() {
  if (ZoneData().ZoneId.empty()) return RedLog(_debugService, "AdMobReward zone id IsNullOrEmpty");
  if (_rewardedAd) {
    _rewardedAd->ClearCallbacks();
    // Released too, or every reload would leave one SDK object behind.
    _rewardedAd->Destroy();
  }
  _rewardedAd = sdk::RewardedAd::Create(ZoneData().ZoneId);
  const int load = ++_loads;
  sdk::RewardedCallbacks callbacks;
  callbacks.loaded = [this, load] {
    OnMainThread([this, load] {
      if (load != _loads || !_rewardedAd) return;
      _isLoadingInProgress = false;
      _adapter->Loaded(ZoneData(), AdType::Rewarded);
      Loaded();
    });
  };
  callbacks.failedToLoad = [this, load](const sdk::AdError& error) {
    OnMainThread([this, load, message = error.message] {
      if (load != _loads || !_rewardedAd) return;
      _isLoadingInProgress = false;
      // The failed object stays held; the next Load or the destructor releases it.
      _adapter->FailedLoad(ZoneData(), AdType::Rewarded, message);
      FailedLoaded();
    });
  };
  callbacks.opening = [this] { OnMainThread([this] { _adapter->Showed(ZoneData(), AdType::Rewarded); }); };
  callbacks.failedToShow = [this](const sdk::AdError&) {
    OnMainThread([this] { _adapter->FailedShowed(ZoneData(), AdType::Rewarded); });
  };
  callbacks.earnedReward = [this](const sdk::Reward& reward) {
    OnMainThread([this, type = reward.type] { _adapter->RewardReceived(ZoneData(), type); });
  };
  callbacks.closed = [this] { OnMainThread([this] { _adapter->Closed(ZoneData(), AdType::Rewarded); }); };
  _rewardedAd->SetCallbacks(std::move(callbacks));
  _isLoadingInProgress = true;
  _rewardedAd->LoadAd(_adapter->CreateAdRequest());
}

void AdMobRewardZone::Show(const std::string&) {
  // The show path picks only loaded zones, so the SDK is not asked again.
  if (_rewardedAd) _rewardedAd->Show();
}

}  // namespace ZLK::Mediation::Adapters::AdMob
