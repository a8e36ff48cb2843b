// The ads facade the app uses. It starts the ad provider, forwards show requests while ads are on,
// and re-raises the provider's nine events on the main thread with one "DEBUG_ADS" log line each,
// so its subscribers (the analytics counters among them) never run on an SDK thread. Its own
// identifier is "Master".
#pragma once
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "ads/IAdBehavior.h"
#include "app/ads/IAdvertismentEvents.h"
#include "engine/di/Interfaces.h"

class COPPA;
namespace Common {
class IDebugService;
}
namespace Common::ContentService {
class IContentService;
}
namespace Advertisment {
class IAskForConsent;
}

// One fallback show: listens to the provider for the outcome of one show request.
class AdShowingHandler {
 public:
  using FailedShowed = std::function<void(Advertisment::IAdBehavior&, Advertisment::AdType, const std::string&)>;
  AdShowingHandler(Advertisment::IAdBehavior& adBehavior, Advertisment::AdType adType, std::string tag,
                   FailedShowed adFailedShowed);
  ~AdShowingHandler();
  void Show();
  bool Done() const { return _state->done; }

 private:
  // What the provider's events reach, on whichever thread they are raised; outlives the handler.
  struct State {
    Advertisment::IAdBehavior* adBehavior;
    Advertisment::AdType adType;
    std::string tag;
    FailedShowed adFailedShowed;
    std::atomic<bool> done{false};
  };
  void Unsubscribe();

  Advertisment::IAdBehavior& _adBehavior;
  std::shared_ptr<State> _state;
  engine::EventHandle _showed = 0, _failed = 0;
};

class AdvertismentController : public Advertisment::IAdvertismentEvents,
                               public engine::di::IInitializable,
                               public engine::di::IDisposable {
 public:
  static constexpr const char* kMasterId = "Master";

  AdvertismentController(Common::IDebugService* debugService, Common::ContentService::IContentService* contentService,
                         Advertisment::IAdBehavior* adBehavior, Advertisment::IAskForConsent* askForConsent,
                         COPPA* coppa);
  ~AdvertismentController() override;

  // OnShowed and OnClicked come from IAdvertismentEvents.
  engine::Event<std::string> OnAdvertismentInit;
  engine::Event<std::string, Advertisment::AdType> OnLoaded;
  engine::Event<std::string, Advertisment::AdType> OnFailedLoad;
  engine::Event<std::string, Advertisment::AdType> OnClosed;
  engine::Event<std::string, Advertisment::AdType> OnFinished;
  engine::Event<std::string, Advertisment::AdType> OnFailedShowed;
  engine::Event<std::string, std::string> OnRewardRecieved;

  void Initialize() override;
  void Dispose() override;

  bool IsInitialized() const { return _isInitialized; }
  bool IsAvailable(Advertisment::AdType type) const;
  void Show(Advertisment::AdType type, const std::string& tag);
  void ShowForced(Advertisment::AdType type, const std::string& tag);
  // The first type, falling back to the second when the first fails to show.
  void Show(Advertisment::AdType adType1, Advertisment::AdType adType2, const std::string& tag);
  bool CheckAdBehavior() const { return _adBehavior != nullptr; }

 private:
  void Init();
  bool AdsEnabled() const;
  void ShowAdWithFailedCallback(Advertisment::AdType type, const std::string& tag, std::function<void()> callback);
  // Runs on the main thread at the dispatcher's next drain, unless the controller has gone.
  void OnMain(std::function<void()> action);
  void Say(const std::string& line);

  Common::IDebugService* _debugService;
  Common::ContentService::IContentService* _contentService;
  Advertisment::IAdBehavior* _adBehavior;
  Advertisment::IAskForConsent* _askForConsent;
  COPPA* _coppa;
  bool _isInitialized = false;
  bool _subscribed = false;
  std::list<std::unique_ptr<AdShowingHandler>> _handlers;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
