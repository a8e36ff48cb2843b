/*
 * Turns calls on banner and full-screen ad objects into AdSdk calls, and the answers into the
 * objects' callbacks. Creating an object counts it as live and, the first time in a run, starts
 * the network; Destroy takes it off the count. Load and show answers hold only a weak reference
 * and are dropped once the object is gone or destroyed. Interstitial and rewarded ads share one
 * template, where the callback struct decides the type name and whether a reward is passed on.
 */
#include "engine/sdk/YandexSdk.h"

#include <type_traits>

#include "engine/core/RunContext.h"
#include "engine/sdk/AdSdk.h"

namespace engine::sdk::yandex {
namespace {

struct YandexState {
  std::atomic<int> live{0};
  bool started = false;
};
YandexState& S() { return RunContext::Current().get<YandexState>(); }

// The SDK starts itself with the first ad object; loads asked before it is up wait for it.
void Created() {
  YandexState& s = S();
  ++s.live;
  if (!s.started) {
    s.started = true;
    AdSdk::Init(kNetwork, nullptr, "on first use");
  }
}

void Call(const std::string& what, const std::string& type, const std::string& id, const std::string& detail = "") {
  AdSdk::Record("call", what, kNetwork, type, id, detail);
}

template <typename Callbacks>
constexpr const char* TypeOf() {
  return std::is_same_v<Callbacks, RewardedCallbacks> ? "Rewarded" : "Interstitial";
}

}  // namespace

void MobileAds::SetUserConsent(bool consent) { Call("set user consent", "", "", consent ? "true" : "false"); }
int MobileAds::LiveObjects() { return S().live.load(); }

std::shared_ptr<Banner> Banner::Create(const std::string& blockId, AdPosition position) {
  Call("create banner", "Banner", blockId,
       std::string("320x50 ") + (position == AdPosition::TopCenter ? "top centre" : "bottom centre"));
  Created();
  // The constructor is private, so make_shared cannot reach it. The object must be owned by a
  // shared_ptr before LoadAd, whose weak_from_this would otherwise be empty.
  return std::shared_ptr<Banner>(new Banner(blockId));
}

void Banner::LoadAd(const AdRequest&) {
  std::weak_ptr<Banner> self = weak_from_this();
  AdSdk::Load(kNetwork, "Banner", blockId_, [self](AdOutcome outcome, const std::string& error) {
    auto banner = self.lock();
    if (!banner || banner->destroyed_) return;
    auto callbacks = banner->callbacks_.Get();
    if (outcome == AdOutcome::Fill) {
      // Like AdMob's, a loaded banner comes on screen by itself.
      banner->visible_ = true;
      AdSdk::SetBannerViewOnScreen(banner.get(), kNetwork, banner->blockId_, true);
      // A Destroy on the main thread meanwhile has set the flag first: the view comes down again.
      if (banner->destroyed_) AdSdk::SetBannerViewOnScreen(banner.get(), kNetwork, banner->blockId_, false);
      if (callbacks.loaded) callbacks.loaded();
    } else if (callbacks.failedToLoad) {
      callbacks.failedToLoad(error);
    }
  });
}

void Banner::Show() {
  Call("banner show", "Banner", blockId_);
  visible_ = true;
  AdSdk::SetBannerViewOnScreen(this, kNetwork, blockId_, true);
}

void Banner::Hide() {
  Call("banner hide", "Banner", blockId_);
  visible_ = false;
  AdSdk::SetBannerViewOnScreen(this, kNetwork, blockId_, false);
}

void Banner::Destroy() {
  // The exchange lets only the first call through, so the live count drops once per object. The
  // flag must be set before the view is taken down: a load answer puts the view up and then checks
  // the flag, so whichever thread comes second takes it down.
  if (destroyed_.exchange(true)) return;
  Call("banner destroy", "Banner", blockId_);
  callbacks_.Clear();
  visible_ = false;
  AdSdk::SetBannerViewOnScreen(this, kNetwork, blockId_, false);
  // The count follows Destroy, not the shared_ptr: letting go of the last reference without it
  // leaves the object counted.
  --S().live;
}

template <typename Callbacks>
std::shared_ptr<FullScreenAd<Callbacks>> FullScreenAd<Callbacks>::Create(const std::string& blockId) {
  Call(std::is_same_v<Callbacks, RewardedCallbacks> ? "create rewarded ad" : "create interstitial", TypeOf<Callbacks>(),
       blockId);
  Created();
  return std::shared_ptr<FullScreenAd>(new FullScreenAd(blockId));
}

template <typename Callbacks>
void FullScreenAd<Callbacks>::LoadAd(const AdRequest&) {
  std::weak_ptr<FullScreenAd> self = this->weak_from_this();
  AdSdk::Load(kNetwork, TypeOf<Callbacks>(), blockId_, [self](AdOutcome outcome, const std::string& error) {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    auto callbacks = ad->callbacks_.Get();
    if (outcome == AdOutcome::Fill) {
      // Set before the callback, so code running in it already sees IsLoaded as true.
      ad->loaded_ = true;
      if (callbacks.loaded) callbacks.loaded();
    } else if (callbacks.failedToLoad) {
      callbacks.failedToLoad(error);
    }
  });
}

template <typename Callbacks>
void FullScreenAd<Callbacks>::Show() {
  // Cleared before the show starts, so a load that fills during the show is not wiped out
  // afterwards.
  loaded_ = false;
  std::weak_ptr<FullScreenAd> self = this->weak_from_this();
  AdSdk::Show(kNetwork, TypeOf<Callbacks>(), blockId_, [self](AdShowEvent e) {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    auto callbacks = ad->callbacks_.Get();
    switch (e) {
      case AdShowEvent::Opened:
        if (callbacks.shown) callbacks.shown();
        break;
      case AdShowEvent::Rewarded:
        // Must be `if constexpr`: InterstitialCallbacks has no `rewarded` member, so this line
        // cannot be compiled for it.
        if constexpr (std::is_same_v<Callbacks, RewardedCallbacks>)
          if (callbacks.rewarded) callbacks.rewarded();
        break;
      case AdShowEvent::Closed:
        if (callbacks.dismissed) callbacks.dismissed();
        break;
      case AdShowEvent::Failed:
        // The show event carries no reason, so the callback gets a fixed text.
        if (callbacks.failedToShow) callbacks.failedToShow("the ad could not be shown");
        break;
    }
  });
}

template <typename Callbacks>
void FullScreenAd<Callbacks>::Destroy() {
  if (destroyed_.exchange(true)) return;
  Call(std::is_same_v<Callbacks, RewardedCallbacks> ? "rewarded destroy" : "interstitial destroy", TypeOf<Callbacks>(),
       blockId_);
  callbacks_.Clear();
  --S().live;
}

// The template's bodies are in this source file, so both variants must be instantiated here or
// code using them elsewhere would not link.
template class FullScreenAd<InterstitialCallbacks>;
template class FullScreenAd<RewardedCallbacks>;

}  // namespace engine::sdk::yandex
