/*
 * Puts demand-only interstitials and rewarded videos, each named by an instance id, on top of the
 * shared ad core. A filled load puts the id into a ready set and tells the subscribers; a show
 * takes the id out again, so a load must fill before the next show, and passes the core's events
 * on. Both ad types follow the same path with their own sets, listener lists and error codes.
 * Calling threads and the core's callback threads share the per-run state, so one mutex guards it,
 * and listeners are called with that mutex released.
 */
#include "engine/sdk/IronSourceSdk.h"

#include <functional>
#include <mutex>
#include <set>

#include "engine/core/RunContext.h"
#include "engine/sdk/AdSdk.h"

namespace engine::sdk::ironsource {
namespace {

struct IronSourceState {
  std::mutex mutex;
  std::vector<std::weak_ptr<IDemandOnlyInterstitialListener>> interstitialListeners;
  std::vector<std::weak_ptr<IDemandOnlyRewardedListener>> rewardedListeners;
  // Ids that have filled and not been shown since. As sets, they count two fills of one id before
  // a show as one.
  std::set<std::string> readyInterstitials, availableRewarded;
};
IronSourceState& S() { return RunContext::Current().get<IronSourceState>(); }

// Every subscriber, outside the lock.
template <typename L>
void Notify(IronSourceState& s, std::vector<std::weak_ptr<L>>& list, const std::function<void(L&)>& call) {
  // These strong references keep each listener alive through its call even if its owner lets go
  // meanwhile. With the lock released, a listener may load, show or subscribe from inside its
  // callback without a deadlock; one added that way hears from the next event on.
  std::vector<std::shared_ptr<L>> alive;
  {
    std::lock_guard lock(s.mutex);
    for (auto& w : list)
      if (auto l = w.lock()) alive.push_back(std::move(l));
  }
  for (auto& l : alive) call(*l);
}

// Repeating a mark changes nothing, so a show can clear an id without knowing whether it was set.
void Mark(IronSourceState& s, std::set<std::string>& set, const std::string& id, bool on) {
  std::lock_guard lock(s.mutex);
  if (on) set.insert(id);
  else set.erase(id);
}

// The answer holds for the moment of the call only, as a callback on another thread may change the
// set right after.
bool Has(IronSourceState& s, const std::set<std::string>& set, const std::string& id) {
  std::lock_guard lock(s.mutex);
  return set.count(id) > 0;
}

}  // namespace

void IronSourceSdk::ValidateIntegration() {
  AdSdk::Record("call", "validate integration", kNetwork, "", "");
  // The note is fixed text; nothing is examined to produce it.
  AdSdk::Record("note", "integration", kNetwork, "", "", "demand-only adapters present");
}

void IronSourceSdk::InitISDemandOnly(const std::string& appKey, const std::vector<std::string>& adUnits) {
  std::string units;
  // Units "a" and "b" become "a,b"; an empty list leaves the text empty.
  for (const auto& u : adUnits) units += (units.empty() ? "" : ",") + u;
  AdSdk::Init(kNetwork, nullptr, "demand-only " + appKey + " " + units);
}

void IronSourceSdk::OnApplicationPause(bool paused) {
  AdSdk::Record("call", "application paused", kNetwork, "", "", paused ? "true" : "false");
}

void IronSourceSdk::Subscribe(std::weak_ptr<IDemandOnlyInterstitialListener> listener) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.interstitialListeners.push_back(std::move(listener));
}

void IronSourceSdk::Subscribe(std::weak_ptr<IDemandOnlyRewardedListener> listener) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.rewardedListeners.push_back(std::move(listener));
}

void IronSourceSdk::LoadISDemandOnlyInterstitial(const std::string& instanceId) {
  // The callback carries this pointer instead of looking the state up again, so its result goes to
  // the run that asked. The state must therefore outlive every pending callback.
  IronSourceState* s = &S();
  using L = IDemandOnlyInterstitialListener;
  AdSdk::Load(kNetwork, "Interstitial", instanceId, [s, instanceId](AdOutcome outcome, const std::string& error) {
    if (outcome == AdOutcome::Fill) {
      // Marked before the listeners hear of it, so one that checks or shows the ad from OnReady
      // finds it ready.
      Mark(*s, s->readyInterstitials, instanceId, true);
      Notify<L>(*s, s->interstitialListeners, [&](L& l) { l.OnReady(instanceId); });
    } else {
      // No-fill gives 509 and any other failure 510, so listeners can tell an empty answer from an
      // error.
      const IronSourceError e{outcome == AdOutcome::NoFill ? 509 : 510, error};
      Notify<L>(*s, s->interstitialListeners, [&](L& l) { l.OnLoadFailed(instanceId, e); });
    }
  });
}

bool IronSourceSdk::IsISDemandOnlyInterstitialReady(const std::string& instanceId) {
  auto& s = S();
  return Has(s, s.readyInterstitials, instanceId);
}

void IronSourceSdk::ShowISDemandOnlyInterstitial(const std::string& instanceId) {
  IronSourceState* s = &S();
  using L = IDemandOnlyInterstitialListener;
  const bool ready = Has(*s, s->readyInterstitials, instanceId);
  // Cleared before the show starts, so a show that fails also uses up the fill and the app has to
  // load again.
  Mark(*s, s->readyInterstitials, instanceId, false);
  if (!ready) {
    // This path never reaches the core's show, so the log line is written here. The failure is
    // reported on the caller's own thread, before this method returns.
    AdSdk::Record("call", "show", kNetwork, "Interstitial", instanceId, "not ready");
    const IronSourceError e{524, "no ads to show"};
    return Notify<L>(*s, s->interstitialListeners, [&](L& l) { l.OnShowFailed(instanceId, e); });
  }
  AdSdk::Show(kNetwork, "Interstitial", instanceId, [s, instanceId](AdShowEvent ev) {
    if (ev == AdShowEvent::Opened) Notify<L>(*s, s->interstitialListeners, [&](L& l) { l.OnOpened(instanceId); });
    if (ev == AdShowEvent::Closed) Notify<L>(*s, s->interstitialListeners, [&](L& l) { l.OnClosed(instanceId); });
    // An interrupted ad has already sent OnOpened by now; OnShowFailed then takes the place of
    // OnClosed, so a listener that waits for an ad to end must handle both.
    if (ev == AdShowEvent::Failed) {
      const IronSourceError e{520, "show failed"};
      Notify<L>(*s, s->interstitialListeners, [&](L& l) { l.OnShowFailed(instanceId, e); });
    }
  });
}

void IronSourceSdk::LoadISDemandOnlyRewardedVideo(const std::string& instanceId) {
  IronSourceState* s = &S();
  using L = IDemandOnlyRewardedListener;
  AdSdk::Load(kNetwork, "Rewarded", instanceId, [s, instanceId](AdOutcome outcome, const std::string& error) {
    if (outcome == AdOutcome::Fill) {
      // As with interstitials, the id is available before OnLoaded goes out, so a listener may
      // show it at once.
      Mark(*s, s->availableRewarded, instanceId, true);
      Notify<L>(*s, s->rewardedListeners, [&](L& l) { l.OnLoaded(instanceId); });
    } else {
      // Rewarded loads have their own codes: 1058 for no-fill, 1059 for any other failure.
      const IronSourceError e{outcome == AdOutcome::NoFill ? 1058 : 1059, error};
      Notify<L>(*s, s->rewardedListeners, [&](L& l) { l.OnLoadFailed(instanceId, e); });
    }
  });
}

bool IronSourceSdk::IsISDemandOnlyRewardedVideoAvailable(const std::string& instanceId) {
  auto& s = S();
  return Has(s, s.availableRewarded, instanceId);
}

void IronSourceSdk::ShowISDemandOnlyRewardedVideo(const std::string& instanceId) {
  IronSourceState* s = &S();
  using L = IDemandOnlyRewardedListener;
  const bool available = Has(*s, s->availableRewarded, instanceId);
  // One fill allows one show here too, whether or not the show earns a reward.
  Mark(*s, s->availableRewarded, instanceId, false);
  if (!available) {
    AdSdk::Record("call", "show", kNetwork, "Rewarded", instanceId, "not available");
    const IronSourceError e{1022, "no ads to show"};
    return Notify<L>(*s, s->rewardedListeners, [&](L& l) { l.OnShowFailed(instanceId, e); });
  }
  AdSdk::Show(kNetwork, "Rewarded", instanceId, [s, instanceId](AdShowEvent ev) {
    // A filled ad sends OnOpened, OnRewarded and OnClosed; an interrupted one sends OnOpened and
    // then OnShowFailed with 1023, so no reward is reported for it.
    switch (ev) {
      case AdShowEvent::Opened: Notify<L>(*s, s->rewardedListeners, [&](L& l) { l.OnOpened(instanceId); }); break;
      case AdShowEvent::Rewarded: Notify<L>(*s, s->rewardedListeners, [&](L& l) { l.OnRewarded(instanceId); }); break;
      case AdShowEvent::Closed: Notify<L>(*s, s->rewardedListeners, [&](L& l) { l.OnClosed(instanceId); }); break;
      case AdShowEvent::Failed: {
        const IronSourceError e{1023, "show failed"};
        Notify<L>(*s, s->rewardedListeners, [&](L& l) { l.OnShowFailed(instanceId, e); });
        break;
      }
    }
  });
}

}  // namespace engine::sdk::ironsource
