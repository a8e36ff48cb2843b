/*
 * Passes the user's consent to the Yandex SDK and runs its banner, interstitial and rewarded ads.
 * Each Load replaces the held object with a new one, numbers the attempt and sends the request;
 * load answers are checked on the main thread against that number and the held pointer before they
 * count. Banners move from a cached slot to a shown slot. Full-screen ads are destroyed from their
 * own events: the interstitial once it is shown, the rewarded ad once it pays its reward or fails
 * to show.
 */
#include "ads/adapters/YandexAdapter.h"

#include "ads/MediationController.h"
#include "app/consent/IAskForConsent.h"
#include "app/debug/IDebugService.h"

namespace ZLK::Mediation::Adapters::Yandex {
namespace {

constexpr const char* kTag = "DEBUG_ADS";

void RedLog(Common::IDebugService* debug, const char* line) {
  if (debug) debug->Log(kTag, line, engine::Color(1, 0, 0));
}

}  // namespace

void YandexAdapter::Init() {
  AbstractMediationNetworkAdapter::Init();
  // A missing consent service is passed on as no consent.
  sdk::MobileAds::SetUserConsent(_services.askForConsent && _services.askForConsent->ConsentResult());
}

sdk::AdPosition YandexAdapter::GetBannerPosition(BannerPosition position) {
  return position == BannerPosition::Top ? sdk::AdPosition::TopCenter : sdk::AdPosition::BottomCenter;
}

YandexBannerZone::~YandexBannerZone() {
  Release(_cachedBanner);
  Release(_showedBanner);
}

void YandexBannerZone::Load() {
  if (ZoneData().ZoneId.empty()) return RedLog(_debugService, "YandexBanner zone id IsNullOrEmpty");
  // An unshown view from an earlier load is destroyed here, callbacks first, so it can't report
  // into the new load.
  Release(_cachedBanner);
  _cachedBanner =
      sdk::Banner::Create(ZoneData().ZoneId, YandexAdapter::GetBannerPosition(MediationSettings::kBannerPosition));
  // Each load keeps its own copy of the counter. With two loads in a row, _loads is 2 and an
  // answer carrying 1 is ignored; an answer arriving after Dispose has the right number but finds
  // no cached view.
  const int load = ++_loads;
  sdk::BannerCallbacks callbacks;
  callbacks.loaded = [this, load] {
    OnMainThread([this, load] {
      if (load != _loads || !_cachedBanner) return;
      // The view is hidden as soon as it has loaded and stays so until Show brings it on screen.
      _cachedBanner->Hide();
      _isLoadingInProgress = false;
      _isLoaded = true;
      _adapter->Loaded(ZoneData(), AdType::Banner);
      Loaded();
    });
  };
  callbacks.failedToLoad = [this, load](const std::string& message) {
    OnMainThread([this, load, message] {
      if (load != _loads || !_cachedBanner) return;
      _isLoaded = false;
      _isLoadingInProgress = false;
      // The failed view goes before the reports, so a Load made in response starts from an empty
      // slot.
      Release(_cachedBanner);
      _adapter->FailedLoad(ZoneData(), AdType::Banner, message);
      FailedLoaded();
    });
  };
  callbacks.opened = [this] { OnMainThread([this] { _adapter->Clicked(ZoneData(), AdType::Banner); }); };
  callbacks.closed = [this] { OnMainThread([this] { _adapter->Closed(ZoneData(), AdType::Banner); }); };
  callbacks.leftApplication = [] {};
  _cachedBanner->SetCallbacks(std::move(callbacks));
  // Set ahead of LoadAd, so that these values can't overwrite an answer to this request.
  _isLoaded = false;
  _isLoadingInProgress = true;
  _cachedBanner->LoadAd(_adapter->CreateAdRequest());
}

void YandexBannerZone::Show() {
  if (!IsLoaded()) return;
  // The previous banner is destroyed before its slot is reused. The move then empties
  // _cachedBanner, leaving room for the next load while this banner stays on screen.
  Release(_showedBanner);
  _showedBanner = std::move(_cachedBanner);
  _showedBanner->Show();
  _cachedBanner = nullptr;
  _adapter->Showed(ZoneData(), AdType::Banner);
}

void YandexBannerZone::Hide() {
  if (!_showedBanner) return;
  _showedBanner->Hide();
  Release(_showedBanner);
}

// Hides or shows the same view without releasing it; with no banner on screen there is nothing to
// do.
void YandexBannerZone::Pause(bool status) {
  if (!_showedBanner) return;
  if (status) _showedBanner->Hide();
  else _showedBanner->Show();
}

// Affects only the banner waiting in the cache; one on screen stays until Hide, the next Show or
// the destructor.
void YandexBannerZone::Dispose() {
  _isLoaded = false;
  Release(_cachedBanner);
}

void YandexBannerZone::Release(std::shared_ptr<sdk::Banner>& banner) {
  if (!banner) return;
  banner->ClearCallbacks();
  banner->Destroy();
  banner = nullptr;
}

void YandexInterstitialZone::Load() {
  if (ZoneData().ZoneId.empty()) return RedLog(_debugService, "YandexInterstitial zone id IsNullOrEmpty");
  Dispose();
  _interstitial = sdk::Interstitial::Create(ZoneData().ZoneId);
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
  callbacks.failedToLoad = [this, load](const std::string& message) {
    OnMainThread([this, load, message] {
      if (load != _loads || !_interstitial) return;
      _isLoadingInProgress = false;
      // The failed object is kept at this point; the next Load or Dispose releases it.
      _adapter->FailedLoad(ZoneData(), AdType::Interstitial, message);
      FailedLoaded();
    });
  };
  // The app hears the close as soon as the ad is on screen.
  callbacks.shown = [this] {
    OnMainThread([this] {
      _adapter->Showed(ZoneData(), AdType::Interstitial);
      // Destroyed between the two reports, so code that reacts to Closed by loading again finds no
      // old ad in the way.
      Dispose();
      _adapter->Closed(ZoneData(), AdType::Interstitial);
    });
  };
  callbacks.failedToShow = [this](const std::string&) {
    OnMainThread([this] { _adapter->FailedShowed(ZoneData(), AdType::Interstitial); });
  };
  // The assignments run from right to left, so all four events end up with a handler that does
  // nothing. The close is already reported from shown, and handling it here as well would report
  // it twice.
  callbacks.opened = callbacks.closed = callbacks.leftApplication = callbacks.dismissed = [] {};
  _interstitial->SetCallbacks(std::move(callbacks));
  _isLoadingInProgress = true;
  _interstitial->LoadAd(_adapter->CreateAdRequest());
}

void YandexInterstitialZone::Show(const std::string&) {
  // The pointer is used without a check of its own, so IsLoaded has to be false while
  // _interstitial is null.
  if (IsLoaded()) _interstitial->Show();
}

// Clears the callbacks before destroying the ad, as they hold a raw pointer to the zone, and does
// nothing when no ad is held.
void YandexInterstitialZone::Dispose() {
  if (!_interstitial) return;
  _interstitial->ClearCallbacks();
  _interstitial->Destroy();
  _interstitial = nullptr;
}

void YandexRewardZone::Load() {
  if (ZoneData().ZoneId.empty()) return RedLog(_debugService, "YandexReward zone id IsNullOrEmpty");
  Dispose();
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
  callbacks.failedToLoad = [this, load](const std::string& message) {
    OnMainThread([this, load, message] {
      if (load != _loads || !_rewardedAd) return;
      _isLoadingInProgress = false;
      Dispose();
      _adapter->FailedLoad(ZoneData(), AdType::Rewarded, message);
      FailedLoaded();
    });
  };
  callbacks.shown = [this] { OnMainThread([this] { _adapter->Showed(ZoneData(), AdType::Rewarded); }); };
  callbacks.failedToShow = [this](const std::string&) {
    OnMainThread([this] {
      // An ad that could not be shown is dropped before the report, so another attempt needs a new
      // Load.
      Dispose();
      _adapter->FailedShowed(ZoneData(), AdType::Rewarded);
    });
  };
  // A rewarded ad closed without its reward reports no close.
  callbacks.rewarded = [this] {
    OnMainThread([this] {
      // The reward is reported first, with an empty type, and the close last, once the ad is gone.
      _adapter->RewardReceived(ZoneData(), "");
      Dispose();
      _adapter->Closed(ZoneData(), AdType::Rewarded);
    });
  };
  // These events are deliberately given empty handlers: the reward handler above makes the close
  // report, so a close event adds nothing of its own.
  callbacks.opened = callbacks.closed = callbacks.leftApplication = callbacks.dismissed = [] {};
  _rewardedAd->SetCallbacks(std::move(callbacks));
  _isLoadingInProgress = true;
  _rewardedAd->LoadAd(_adapter->CreateAdRequest());
}

void YandexRewardZone::Show(const std::string&) {
  if (IsLoaded()) _rewardedAd->Show();
}

void YandexRewardZone::Dispose() {
  if (!_rewardedAd) return;
  _rewardedAd->ClearCallbacks();
  _rewardedAd->Destroy();
  _rewardedAd = nullptr;
}

}  // namespace ZLK::Mediation::Adapters::Yandex
