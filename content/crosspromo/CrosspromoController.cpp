/*
 * Wires the cross-promotion together around one shared services struct. Inject or Set fills it;
 * Initialize adds the presenters to it and builds the back-fill ads, the featured ads and the
 * icons on top. From then on a holder event or a language change calls a Refresh method, which
 * reads the current list and language and hands them to the matching controller. Set has to come
 * before Initialize, and Dispose ends the flow by undoing the subscriptions and releasing the ads.
 */
#include "content/crosspromo/CrosspromoController.h"

#include "analytics/events/BaseEventsSender.h"
#include "app/ads/IAdvertismentBannerPause.h"
#include "app/localization/ILocalizationController.h"
#include "app/parental/IParentalControl.h"
#include "app/session/AppTimeCounterService.h"
#include "content/ZlkDataHolder.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "content/crosspromo/ICrosspromoAdsViewController.h"
#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"

namespace ZLK::Crosspromo {

void CrosspromoController::Inject(engine::di::Container& c) {
  CrosspromoServices s;
  s.zlkDataHolder = c.TryResolve<ZlkDataHolder>();
  s.localizationController = c.TryResolve<Localization::ILocalizationController>();
  s.crosspromoLoadManager = c.TryResolve<CrosspromoLoadManager>();
  s.adsViewController = c.TryResolve<AdsView::ICrosspromoAdsViewController>();
  s.parentalControl = c.TryResolve<ParentalControl::IParentalControl>();
  s.urlOpener = c.TryResolve<engine::IUrlOpener>();
  s.baseEvents = c.TryResolve<Analytics::BaseEventsSender>();
  s.appTimeCounterService = c.TryResolve<AppTimeCounterService>();
  Set(s, c.TryResolve<Advertisment::IAdvertismentBannerPause>());
}

// Replaces the whole struct, presenter pointers included, so a call after Initialize would
// overwrite the ones stored there. The icon ads keep a reference to `_services`, not a copy, and
// see whatever it holds at the time.
void CrosspromoController::Set(const CrosspromoServices& services,
                               Advertisment::IAdvertismentBannerPause* bannerPause) {
  _services = services;
  _bannerPause = bannerPause;
}

void CrosspromoController::Initialize() {
  // The banner presenter doubles as the mark that everything is built: a second run would replace
  // objects whose raw pointers are in use and subscribe twice.
  if (_banner) return;
  _banner = std::make_unique<CrosspromoBanner>(_services);
  _interstitial = std::make_unique<CrosspromoInterstitial>(_services);
  _rewarded = std::make_unique<CrosspromoRewarded>(_services);
  // The slots do not own the presenters. They are filled before the ads are built and initialised,
  // so the services passed to the ads already carry them.
  _services.presenters[0] = _banner.get();
  _services.presenters[1] = _interstitial.get();
  _services.presenters[2] = _rewarded.get();

  _backFill = std::make_unique<BackFillController>(std::make_unique<BackFillBanner>(_services),
                                                   std::make_unique<BackFillInterstitial>(_services),
                                                   std::make_unique<BackFillRewarded>(_services));
  _featured = std::make_unique<FeaturedController>(std::make_unique<FeaturedBanner>(_services),
                                                   std::make_unique<FeaturedInterstitial>(_services),
                                                   std::make_unique<FeaturedRewarded>(_services));
  for (AbstractCrosspromoAd* ad : std::initializer_list<AbstractCrosspromoAd*>{
           &_backFill->Banner(), &_backFill->Interstitial(), &_backFill->Rewarded(), &_featured->Banner(),
           &_featured->Interstitial(), &_featured->Rewarded()})
    ad->Init();
  // Covers lists that arrived before the handlers below are attached; with no data yet, these
  // calls do nothing.
  RefreshBackFill();
  RefreshFeatured();
  _icon = std::make_unique<Icon::IconController>(_services);
  RefreshIcon();
  // Keeps references to `_services` and `*_icon`, so the icon controller has to exist first and be
  // destroyed last; the member order in the header sees to that.
  _bigIcon = std::make_unique<Icon::BigIconController>(_services, *_icon, _bannerPause);

  if (ZlkDataHolder* holder = _services.zlkDataHolder) {
    auto b = holder->OnCrosspromoBackFillDataUpdated.Add([this] { RefreshBackFill(); });
    auto f = holder->OnCrosspromoFeaturedDataUpdated.Add([this] { RefreshFeatured(); });
    auto i = holder->OnCrosspromoIconDataUpdated.Add([this] { RefreshIcon(); });
    // Takes the holder by value together with the three handles. The holder must still be alive
    // when Dispose runs this.
    _unsubscribe.push_back([holder, b, f, i] {
      holder->OnCrosspromoBackFillDataUpdated.Remove(b);
      holder->OnCrosspromoFeaturedDataUpdated.Remove(f);
      holder->OnCrosspromoIconDataUpdated.Remove(i);
    });
  } else {
    engine::Log::Error("Crosspromo: no content data holder; no cross-promotion list is ever shown");
  }
  // Entries are picked by language, so a new language re-reads all three lists even when their
  // data has not changed.
  if (auto* loc = _services.localizationController) {
    auto h = loc->OnLocalizationChange.Add([this](const std::string&) {
      RefreshBackFill();
      RefreshFeatured();
      RefreshIcon();
    });
    _unsubscribe.push_back([loc, h] { loc->OnLocalizationChange.Remove(h); });
  }
}

void CrosspromoController::ReleaseAds() {
  // Initialize creates `_featured` right after `_backFill`, so this one test covers both.
  if (!_backFill) return;
  for (AbstractCrosspromoAd* ad : std::initializer_list<AbstractCrosspromoAd*>{
           &_backFill->Banner(), &_backFill->Interstitial(), &_backFill->Rewarded(), &_featured->Banner(),
           &_featured->Interstitial(), &_featured->Rewarded()})
    ad->Release();
}

void CrosspromoController::Dispose() {
  // Handlers go first, so no update can refresh an ad after its release. The objects stay, and
  // pointers from the properties hold until the controller is destroyed.
  for (auto& undo : _unsubscribe) undo();
  _unsubscribe.clear();
  ReleaseAds();
}

void CrosspromoController::RefreshBackFill() {
  const auto* lists = _services.zlkDataHolder ? _services.zlkDataHolder->CrosspromoData.get() : nullptr;
  if (lists && lists->BackFillData && _backFill)
    _backFill->Refresh(*lists->BackFillData, _services.CurrentRawLanguageCode());
}

void CrosspromoController::RefreshFeatured() {
  const auto* lists = _services.zlkDataHolder ? _services.zlkDataHolder->CrosspromoData.get() : nullptr;
  if (lists && lists->FeaturedData && _featured)
    _featured->Refresh(*lists->FeaturedData, _services.CurrentRawLanguageCode());
}

void CrosspromoController::RefreshIcon() {
  const auto* lists = _services.zlkDataHolder ? _services.zlkDataHolder->CrosspromoData.get() : nullptr;
  if (lists && lists->IconData && _icon) _icon->Refresh(*lists->IconData, _services.CurrentRawLanguageCode());
}

}  // namespace ZLK::Crosspromo
