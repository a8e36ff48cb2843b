/*
 * Passes banner, interstitial and rewarded calls to AdSdk under one network name and turns the
 * outcomes and show events that come back into each object's own callbacks. Those answers can
 * arrive late and on another thread, so they hold the object weakly and stop if it is gone or
 * destroyed. Create raises a live count kept in the run context and the first Destroy lowers it,
 * so an owner has to call Destroy and not just drop its reference.
 */
#include "engine/sdk/AdMobSdk.h"

#include "engine/core/RunContext.h"
#include "engine/sdk/AdSdk.h"

namespace engine::sdk::admob {
namespace {

struct AdMobState {
  std::atomic<int> live{0};
};
AdMobState& S() { return RunContext::Current().get<AdMobState>(); }

const char* SizeName(AdSize size) { return size == AdSize::Leaderboard ? "728x90" : "320x50"; }
const char* PositionName(AdPosition p) { return p == AdPosition::Top ? "top" : "bottom"; }

// Writes a log line and nothing more. Initialize, LoadAd and the full-screen Show methods do
// without it, because AdSdk::Init, Load and Show write their own call lines.
void Call(const std::string& what, const std::string& type, const std::string& id, const std::string& detail = "") {
  AdSdk::Record("call", what, kNetwork, type, id, detail);
}

}  // namespace

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
  Call("set ios app pause on background", "", "", pause ? "true" : "false");
}

void MobileAds::Initialize(std::function<void()> onComplete) { AdSdk::Init(kNetwork, std::move(onComplete)); }

int MobileAds::LiveObjects() { return S().live.load(); }

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
  // The detail joins size and place: a leaderboard at the top is logged as "728x90 top".
  Call("create banner view", "Banner", adUnitId, std::string(SizeName(size)) + " " + PositionName(position));
  ++S().live;
  // The constructor is private, so std::make_shared could not reach it. The object must be owned
  // by a shared_ptr for weak_from_this in LoadAd to work.
  return std::shared_ptr<BannerView>(new BannerView(adUnitId, size, position));
}

// Leaves the live count alone, which is how a forgotten Destroy shows up in LiveObjects.
BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest&) {
  std::weak_ptr<BannerView> self = weak_from_this();
  AdSdk::Load(kNetwork, "Banner", adUnitId_, [self](AdOutcome outcome, const std::string& error) {
    // The lock keeps the view alive until this callback returns, even if its owner lets go
    // meanwhile.
    auto view = self.lock();
    if (!view || view->destroyed_) return;
    // Read when the load finishes, so callbacks set or cleared after LoadAd still count.
    auto callbacks = view->callbacks_.Get();
    if (outcome == AdOutcome::Fill) {
      // The SDK puts a loaded banner on screen by itself.
      view->visible_ = true;
      // Listing the view before reading destroyed_ again closes the race with Destroy, which sets
      // the flag before it unlists. If the flag is set only after the check below, Destroy's own
      // removal comes later than this call and takes the view down.
      AdSdk::SetBannerViewOnScreen(view.get(), kNetwork, view->adUnitId_, true);
      // A Destroy on the main thread meanwhile has set the flag first: the view comes down again.
      if (view->destroyed_) AdSdk::SetBannerViewOnScreen(view.get(), kNetwork, view->adUnitId_, false);
      AdSdk::Record("note", "banner on screen", kNetwork, "Banner", view->adUnitId_, "shown by the sdk on load");
      if (callbacks.loaded) callbacks.loaded();
    } else if (callbacks.failedToLoad) {
      // Reached for no fill and for an error; a silent outcome never calls back at all.
      callbacks.failedToLoad(AdError{error});
    }
  });
}

void BannerView::Show() {
  Call("banner show", "Banner", adUnitId_);
  visible_ = true;
  AdSdk::SetBannerViewOnScreen(this, kNetwork, adUnitId_, true);
}

void BannerView::Hide() {
  Call("banner hide", "Banner", adUnitId_);
  visible_ = false;
  AdSdk::SetBannerViewOnScreen(this, kNetwork, adUnitId_, false);
}

void BannerView::Destroy() {
  // The exchange lets one caller through, so a repeated Destroy neither logs again nor lowers the
  // count twice.
  if (destroyed_.exchange(true)) return;
  Call("banner destroy", "Banner", adUnitId_);
  callbacks_.Clear();
  visible_ = false;
  // The on-screen list knows views by address, so the entry has to go while this object still
  // exists.
  AdSdk::SetBannerViewOnScreen(this, kNetwork, adUnitId_, false);
  --S().live;
}

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::string& adUnitId) {
  Call("create interstitial", "Interstitial", adUnitId);
  ++S().live;
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId));
}

InterstitialAd::~InterstitialAd() = default;

// Works like the banner's load, except that a fill only marks the ad as loaded; nothing is
// displayed until Show.
void InterstitialAd::LoadAd(const AdRequest&) {
  std::weak_ptr<InterstitialAd> self = weak_from_this();
  AdSdk::Load(kNetwork, "Interstitial", adUnitId_, [self](AdOutcome outcome, const std::string& error) {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    auto callbacks = ad->callbacks_.Get();
    if (outcome == AdOutcome::Fill) {
      ad->loaded_ = true;
      if (callbacks.loaded) callbacks.loaded();
    } else if (callbacks.failedToLoad) {
      callbacks.failedToLoad(AdError{error});
    }
  });
}

void InterstitialAd::Show() {
  // One-shot: once asked to show, it no longer counts as loaded.
  loaded_ = false;
  std::weak_ptr<InterstitialAd> self = weak_from_this();
  AdSdk::Show(kNetwork, "Interstitial", adUnitId_, [self](AdShowEvent e) {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    // InterstitialCallbacks has no member for a failed show, so that event ends here without a
    // call.
    auto callbacks = ad->callbacks_.Get();
    if (e == AdShowEvent::Opened && callbacks.opening) callbacks.opening();
    if (e == AdShowEvent::Closed && callbacks.closed) callbacks.closed();
  });
}

// Destroying an ad that is up silences its remaining events; AdSdk still ends the show when its
// time is over.
void InterstitialAd::Destroy() {
  if (destroyed_.exchange(true)) return;
  Call("interstitial destroy", "Interstitial", adUnitId_);
  callbacks_.Clear();
  --S().live;
}

RewardedAd::RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

std::shared_ptr<RewardedAd> RewardedAd::Create(const std::string& adUnitId) {
  Call("create rewarded ad", "Rewarded", adUnitId);
  ++S().live;
  return std::shared_ptr<RewardedAd>(new RewardedAd(adUnitId));
}

RewardedAd::~RewardedAd() = default;

void RewardedAd::LoadAd(const AdRequest&) {
  std::weak_ptr<RewardedAd> self = weak_from_this();
  AdSdk::Load(kNetwork, "Rewarded", adUnitId_, [self](AdOutcome outcome, const std::string& error) {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    auto callbacks = ad->callbacks_.Get();
    if (outcome == AdOutcome::Fill) {
      ad->loaded_ = true;
      if (callbacks.loaded) callbacks.loaded();
    } else if (callbacks.failedToLoad) {
      callbacks.failedToLoad(AdError{error});
    }
  });
}

void RewardedAd::Show() {
  loaded_ = false;
  std::weak_ptr<RewardedAd> self = weak_from_this();
  // A full show sends Opened, Rewarded, Closed; an interrupted one sends Opened, then Failed, with
  // no reward. A show refused at the start sends Failed alone.
  AdSdk::Show(kNetwork, "Rewarded", adUnitId_, [self](AdShowEvent e) {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    auto callbacks = ad->callbacks_.Get();
    switch (e) {
      case AdShowEvent::Opened:
        if (callbacks.opening) callbacks.opening();
        break;
      case AdShowEvent::Rewarded:
        // The amount is 10 for every ad unit; the script has no say in it.
        if (callbacks.earnedReward) callbacks.earnedReward(Reward{kRewardType, 10});
        break;
      case AdShowEvent::Closed:
        if (callbacks.closed) callbacks.closed();
        break;
      case AdShowEvent::Failed:
        if (callbacks.failedToShow) callbacks.failedToShow(AdError{"the ad could not be shown"});
        break;
    }
  });
}

void RewardedAd::Destroy() {
  if (destroyed_.exchange(true)) return;
  Call("rewarded destroy", "Rewarded", adUnitId_);
  callbacks_.Clear();
  --S().live;
}

}  // namespace engine::sdk::admob
