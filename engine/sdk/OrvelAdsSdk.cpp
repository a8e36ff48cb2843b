/*
 * Runs an ad network on the shared ad core, with listeners that hear about every placement. The
 * core gets each placement id as the caller wrote it, while the ready set and the listeners use
 * its lower-case form. A filled load marks the id ready and announces it; a show clears it and may
 * mark it ready again after closing, without a new load. Banners bypass the listeners and the
 * ready set and answer through their own callbacks.
 */
#include "engine/sdk/OrvelAdsSdk.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/RunContext.h"
#include "engine/sdk/AdSdk.h"

namespace engine::sdk::orvel {
namespace {

struct OrvelState {
  std::mutex mutex;
  std::vector<std::weak_ptr<IListener>> listeners;
  std::set<std::string> ready;  // reported ids
  // Atomic because it is read in show callbacks, possibly on an SDK thread, without taking the
  // mutex.
  std::atomic<bool> skip{false};
};
OrvelState& S() { return RunContext::Current().get<OrvelState>(); }

// Every listener, outside the lock: a listener may call back into the SDK.
void Notify(OrvelState& s, const std::function<void(IListener&)>& call) {
  // The strong references keep the listeners alive until all the calls below are done.
  std::vector<std::shared_ptr<IListener>> alive;
  {
    std::lock_guard lock(s.mutex);
    for (auto& w : s.listeners)
      if (auto l = w.lock()) alive.push_back(std::move(l));
  }
  for (auto& l : alive) call(*l);
}

void SetReady(OrvelState& s, const std::string& id, bool ready) {
  std::lock_guard lock(s.mutex);
  if (ready) s.ready.insert(id);
  else s.ready.erase(id);
}

void OnMainShowBanner(bool shown) {
  // Off the main thread the banner state stays as it is, though the callers have already logged
  // their call.
  if (MainThreadDispatcher::Instance().IsMainThread()) AdSdk::SetBannerShown(shown);
}

}  // namespace

std::string OrvelAdsSdk::ReportedId(const std::string& placementId) {
  std::string id = placementId;
  // "Menu_Top" becomes "menu_top", so ids that differ only in case share one ready entry. The
  // unsigned parameter matters: tolower() is undefined for negative character values other than
  // EOF.
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
  return id;
}

void OrvelAdsSdk::SetBannerPosition(BannerPosition position) {
  AdSdk::Record("call", "set banner position", kNetwork, "", "",
                position == BannerPosition::TopCenter ? "top centre" : "bottom centre");
}

void OrvelAdsSdk::SetMetaData(const std::string& group, const std::string& key, const std::string& value) {
  AdSdk::Record("call", "set metadata", kNetwork, "", "", group + "." + key + "=" + value);
}

void OrvelAdsSdk::Initialize(const std::string& gameId, bool testMode, bool perPlacementLoad) {
  // Both flags go only into the log line, for example "G test=true per-placement=false" for a game
  // id of "G".
  AdSdk::Init(
      kNetwork, nullptr,
      gameId + " test=" + (testMode ? "true" : "false") + " per-placement=" + (perPlacementLoad ? "true" : "false"));
}

void OrvelAdsSdk::AddListener(std::weak_ptr<IListener> listener) {
  OrvelState& s = S();
  std::lock_guard lock(s.mutex);
  s.listeners.push_back(std::move(listener));
}

void OrvelAdsSdk::Load(const std::string& placementId, const std::string& kind) {
  OrvelState* s = &S();
  const std::string id = ReportedId(placementId);
  AdSdk::Load(kNetwork, kind, placementId, [s, id](AdOutcome outcome, const std::string& error) {
    if (outcome == AdOutcome::Fill) {
      // Set before the listeners are told, so one that calls IsReady or Show from OnReady sees the
      // placement as ready.
      SetReady(*s, id, true);
      Notify(*s, [&](IListener& l) { l.OnReady(id); });
    } else {
      // Listeners get only the error text, without the placement it belongs to.
      Notify(*s, [&](IListener& l) { l.OnDidError(error); });
    }
  });
}

bool OrvelAdsSdk::IsReady(const std::string& placementId) {
  OrvelState& s = S();
  std::lock_guard lock(s.mutex);
  return s.ready.count(ReportedId(placementId)) > 0;
}

void OrvelAdsSdk::Show(const std::string& placementId, const std::string& kind) {
  OrvelState* s = &S();
  const std::string id = ReportedId(placementId);
  // Readiness is not tested first: the call goes to the core either way, and the script decides
  // how it ends.
  SetReady(*s, id, false);
  // Whether the SDK will have the placement again once this show is over, decided by the script now.
  const AdOutcome next = AdSdk::RuleFor(kNetwork, kind, placementId).outcome;
  // An interrupted ad counts because it loads as a fill. After no-fill, error or silence the
  // placement stays unready until a load fills.
  const bool refill = next == AdOutcome::Fill || next == AdOutcome::Interrupted;
  AdSdk::Show(kNetwork, kind, placementId, [s, id, kind, placementId, refill](AdShowEvent e) {
    switch (e) {
      case AdShowEvent::Opened: Notify(*s, [&](IListener& l) { l.OnDidStart(id); }); break;
      // Rewards are not passed on as such; listeners judge by the result in OnDidFinish.
      case AdShowEvent::Rewarded: break;
      case AdShowEvent::Failed: Notify(*s, [&](IListener& l) { l.OnDidFinish(id, ShowResult::Failed); }); break;
      case AdShowEvent::Closed: {
        // Read as the ad closes, so a change of the flag during the show still counts.
        const ShowResult result = s->skip ? ShowResult::Skipped : ShowResult::Finished;
        Notify(*s, [&](IListener& l) { l.OnDidFinish(id, result); });
        // The SDK fetches the placement again on its own and says so, unasked.
        if (refill) {
          // The order matters to listeners: the finish of the old show is reported before the
          // placement becomes ready again, and the ready mark is set before OnReady.
          SetReady(*s, id, true);
          AdSdk::Record("callback", "ready", kNetwork, kind, placementId, "unasked");
          Notify(*s, [&](IListener& l) { l.OnReady(id); });
        }
        break;
      }
    }
  });
}

void OrvelAdsSdk::BannerLoad(const std::string& placementId, std::function<void()> onLoad,
                             std::function<void(const std::string&)> onError) {
  // Either callback may be empty, in which case that answer is dropped.
  AdSdk::Load(kNetwork, "Banner", placementId, [onLoad, onError](AdOutcome outcome, const std::string& error) {
    if (outcome == AdOutcome::Fill) {
      if (onLoad) onLoad();
    } else if (onError) {
      onError(error);
    }
  });
}

void OrvelAdsSdk::BannerShow(const std::string& placementId) {
  AdSdk::Record("call", "banner show", kNetwork, "Banner", placementId);
  OnMainShowBanner(true);
}

void OrvelAdsSdk::BannerHide(bool destroy) {
  // Destroy and keep differ only in the log; both take the banner off in the same way.
  AdSdk::Record("call", "banner hide", kNetwork, "Banner", "", destroy ? "destroy" : "keep");
  OnMainShowBanner(false);
}

void OrvelAdsSdk::SetSkipShows(bool skip) { S().skip = skip; }

}  // namespace engine::sdk::orvel
