/*
 * Stands between the app and the ad provider. Show requests go down to the provider, the ordinary
 * ones after an ads-enabled check; provider events come up on whatever thread raised them, are
 * copied into a posted action, and are logged and raised again from the main thread. A show with
 * two ad types adds an AdShowingHandler, which watches for the first type's outcome and triggers
 * the second on failure. The _alive token lets posted actions find out that the controller has
 * been destroyed.
 */
#include "ads/AdvertismentController.h"

#include "app/age/COPPA.h"
#include "app/content/IContentService.h"
#include "app/debug/IDebugService.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

using Advertisment::AdType;

namespace {
constexpr const char* kTag = "DEBUG_ADS";
std::string TypeName(AdType type) {
  // A value with no known name is printed as its number, so 42 would give "42".
  auto name = Common::Utils::StringEnumConverter::NameOf(type);
  return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}
}  // namespace

AdShowingHandler::AdShowingHandler(Advertisment::IAdBehavior& adBehavior, AdType adType, std::string tag,
                                   FailedShowed adFailedShowed)
    : _adBehavior(adBehavior), _state(std::make_shared<State>()) {
  _state->adBehavior = &adBehavior;
  _state->adType = adType;
  _state->tag = std::move(tag);
  _state->adFailedShowed = std::move(adFailedShowed);
}

AdShowingHandler::~AdShowingHandler() { Unsubscribe(); }

void AdShowingHandler::Show() {
  // The callbacks hold the shared state and not the handler, so a callback still running on
  // another thread while the handler is destroyed keeps valid data. Both subscriptions are made
  // before the provider's Show, which may report its outcome from inside that call.
  auto state = _state;
  _showed = _adBehavior.OnShowed.Add([state](const std::string&, AdType type, const std::string&) {
    if (type == state->adType) state->done.store(true);
  });
  _failed = _adBehavior.OnFailedShowed.Add([state](const std::string&, AdType type) {
    // The exchange lets only the first outcome count: a failure after a successful show is
    // ignored, and two failures at once run the callback a single time. Outcomes are matched by ad
    // type, as the failure event carries no tag.
    if (type != state->adType || state->done.exchange(true)) return;
    if (state->adFailedShowed) state->adFailedShowed(*state->adBehavior, state->adType, state->tag);
  });
  _adBehavior.Show(state->adType, state->tag);
}

void AdShowingHandler::Unsubscribe() {
  if (_showed) _adBehavior.OnShowed.Remove(_showed);
  if (_failed) _adBehavior.OnFailedShowed.Remove(_failed);
  // Zero means not subscribed, so a repeated call removes nothing.
  _showed = _failed = 0;
}

AdvertismentController::AdvertismentController(Common::IDebugService* debugService,
                                               Common::ContentService::IContentService* contentService,
                                               Advertisment::IAdBehavior* adBehavior,
                                               Advertisment::IAskForConsent* askForConsent, COPPA* coppa)
    : _debugService(debugService),
      _contentService(contentService),
      _adBehavior(adBehavior),
      _askForConsent(askForConsent),
      _coppa(coppa) {}

AdvertismentController::~AdvertismentController() { Dispose(); }

void AdvertismentController::Say(const std::string& line) {
  if (_debugService) _debugService->Log(kTag, line);
}

// Posts even when already on the main thread, so subscribers run after the provider's call and not
// inside it. The actions capture the raw controller pointer, which is touched only if the token
// can still be locked.
void AdvertismentController::OnMain(std::function<void()> action) {
  std::weak_ptr<int> alive = _alive;
  engine::MainThreadDispatcher::Instance().Post([alive, action = std::move(action)] {
    if (alive.lock()) action();
  });
}

void AdvertismentController::Initialize() {
  // The flag keeps a second Initialize from subscribing twice, which would deliver each event to
  // the app twice. Subscribing comes before Init so that events raised while the provider starts
  // are not missed.
  if (_adBehavior && !_subscribed) {
    _subscribed = true;
    auto& b = *_adBehavior;
    // Passing this as the owner lets Dispose remove the subscription without a stored handle. The
    // arguments are taken by value because the posted action outlives the provider's call. The
    // eight subscriptions below follow the same pattern.
    b.OnAdvertismentInit.Add(
        [this](std::string id) {
          OnMain([this, id] {
            Say(id + " initialized");
            OnAdvertismentInit.Invoke(id);
          });
        },
        this);
    b.OnClicked.Add(
        [this](std::string id, AdType t) {
          OnMain([this, id, t] {
            Say(id + " On click: " + TypeName(t));
            OnClicked.Invoke(id, t);
          });
        },
        this);
    b.OnClosed.Add(
        [this](std::string id, AdType t) {
          OnMain([this, id, t] {
            Say(id + " on closed: " + TypeName(t));
            OnClosed.Invoke(id, t);
          });
        },
        this);
    // The error text ends in the log; the facade's own event carries just the identifier and the
    // type.
    b.OnFailedLoad.Add(
        [this](std::string id, AdType t, std::string error) {
          OnMain([this, id, t, error] {
            Say(id + " on failed load: " + TypeName(t) + " with error: " + error);
            OnFailedLoad.Invoke(id, t);
          });
        },
        this);
    b.OnFinished.Add(
        [this](std::string id, AdType t) {
          OnMain([this, id, t] {
            Say(id + " on finished: " + TypeName(t));
            OnFinished.Invoke(id, t);
          });
        },
        this);
    b.OnLoaded.Add(
        [this](std::string id, AdType t) {
          OnMain([this, id, t] {
            Say(id + " on loaded: " + TypeName(t));
            OnLoaded.Invoke(id, t);
          });
        },
        this);
    b.OnShowed.Add(
        [this](std::string id, AdType t, std::string tag) {
          OnMain([this, id, t, tag] {
            Say(id + " on showed: " + TypeName(t));
            OnShowed.Invoke(id, t, tag);
          });
        },
        this);
    b.OnFailedShowed.Add(
        [this](std::string id, AdType t) {
          OnMain([this, id, t] {
            Say(id + " on failed showed: " + TypeName(t));
            OnFailedShowed.Invoke(id, t);
          });
        },
        this);
    // A reward is identified by its show tag, not by an ad type.
    b.OnRewardRecieved.Add(
        [this](std::string id, std::string tag) {
          OnMain([this, id, tag] {
            Say(id + " reward recieved: " + tag);
            OnRewardRecieved.Invoke(id, tag);
          });
        },
        this);
  }
  // No class "Advertisment.Mediation.MediationAdBehavior" exists here, so the provider starts at
  // once, without waiting for an age or a consent answer.
  Init();
}

// The facade's own start event is raised directly, whereas a provider's is posted. Subscribers
// therefore hear "Master" first, even if the provider announced itself during its Init. With no
// provider the facade still counts as initialized.
void AdvertismentController::Init() {
  Say("AdvertismentController start initiating...");
  if (_adBehavior) _adBehavior->Init();
  _isInitialized = true;
  OnAdvertismentInit.Invoke(kMasterId);
}

void AdvertismentController::Dispose() {
  // Makes the destructor's call harmless after an explicit Dispose.
  if (!_subscribed || !_adBehavior) return;
  _subscribed = false;
  auto& b = *_adBehavior;
  b.OnAdvertismentInit.RemoveOwner(this);
  b.OnClicked.RemoveOwner(this);
  b.OnClosed.RemoveOwner(this);
  b.OnFailedLoad.RemoveOwner(this);
  b.OnFinished.RemoveOwner(this);
  b.OnLoaded.RemoveOwner(this);
  b.OnShowed.RemoveOwner(this);
  b.OnFailedShowed.RemoveOwner(this);
  b.OnRewardRecieved.RemoveOwner(this);
  // Destroying the handlers removes their provider subscriptions too, so the provider must still
  // be alive here.
  _handlers.clear();
}

bool AdvertismentController::AdsEnabled() const { return _contentService && _contentService->AdsEnabled(); }

bool AdvertismentController::IsAvailable(AdType type) const {
  // Banners are reported as available without asking the provider, though the show methods here do
  // not pass them on.
  if (type == AdType::Banner) return true;
  return _adBehavior && _adBehavior->IsAvailable(type);
}

void AdvertismentController::Show(AdType type, const std::string& tag) {
  if (AdsEnabled()) ShowForced(type, tag);
}

// Skips the ads-enabled check, for shows that must go out even when ads are off.
void AdvertismentController::ShowForced(AdType type, const std::string& tag) {
  if (type == AdType::Banner || !_adBehavior) return;
  _adBehavior->Show(type, tag);
}

// For an interstitial with a rewarded fallback, an available interstitial is shown under a
// handler. If it fails, the rewarded ad's availability is checked at that later moment, and the
// single-type Show checks again that ads are enabled. If the interstitial is unavailable from the
// start, the rewarded ad is shown directly, and its own failure has no further fallback.
void AdvertismentController::Show(AdType adType1, AdType adType2, const std::string& tag) {
  if (!AdsEnabled() || !_adBehavior) return;
  if (adType1 == AdType::Banner || adType2 == AdType::Banner) {
    engine::Log::Error("Метод Show(AdType adType1, AdType adType2, string tag) не поддерживает баннера!");
    return;
  }
  if (adType1 == adType2)
    engine::Log::Error("Метод Show(AdType adType1, AdType adType2, string tag) не поддерживает одинковые AdType");
  if (IsAvailable(adType1)) {
    ShowAdWithFailedCallback(adType1, tag, [this, adType2, tag] {
      if (IsAvailable(adType2)) Show(adType2, tag);
    });
  } else if (IsAvailable(adType2)) {
    Show(adType2, tag);
  }
}

void AdvertismentController::ShowAdWithFailedCallback(AdType type, const std::string& tag,
                                                      std::function<void()> callback) {
  // The failure may be reported on an SDK thread; the second show goes out on the main thread.
  _handlers.remove_if([](const std::unique_ptr<AdShowingHandler>& h) { return h->Done(); });
  // Finished handlers are cleared out by the next fallback show, not from inside the event that
  // finished them, where the handler's own subscription would still be running.
  auto handler = std::make_unique<AdShowingHandler>(
      *_adBehavior, type, tag,
      [alive = std::weak_ptr<int>(_alive), callback](Advertisment::IAdBehavior&, AdType, const std::string&) {
        engine::MainThreadDispatcher::Instance().Post([alive, callback] {
          if (alive.lock()) callback();
        });
      });
  AdShowingHandler& h = *handler;
  // The list owns the handler before the show starts, so it is there to hear an outcome that comes
  // later. The reference stays valid because only the unique_ptr moves.
  _handlers.push_back(std::move(handler));
  h.Show();
}
