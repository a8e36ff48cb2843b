// The root of the mediation. Once the mediation dataset is present and an age is known (or at the
// first level change after the dataset came), and while ads are on, the factory builds one adapter
// per admitted network and one ordered zone list per ad type; then a caching loop asks each type's
// waterfall to top up its loaded zones at once and every 30 to 60 s of game time after. All of it
// runs on the main thread.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/IAdBehavior.h"
#include "ads/MediationAdapters.h"
#include "ads/MediationWaterfall.h"
#include "app/scenes/LevelId.h"
#include "engine/di/Interfaces.h"

class COPPA;
class LevelChanger;
namespace Common::ContentService {
class IContentService;
}
namespace Common::Connectivity {
class IInternetConnection;
}

namespace ZLK::Mediation {

struct MediationSettings {
  static const std::map<AdType, MediationWaterfallSettings>& WaterfallsSettings();
  static constexpr BannerPosition kBannerPosition = BannerPosition::Bottom;
  static constexpr bool DisableCacheOnDisableAds = true;
};

struct Consts {
  static constexpr double BannerTimeout = 5.0;
  static constexpr double InterstitialTimeout = 10.0;
  static constexpr double RewardTimeout = 10.0;
  static constexpr const char* Version = "2.0.2(250220)";
};

struct MediationFactoryChecker {
  static bool CheckAdapterStatus(const ZlkDataHolder& dataHolder, MediationNetwork network);
  static bool CheckZoneStatus(const Data::MediationZoneData* record);
  static bool IsWeakDevice() { return false; }
};

class MediationFactory : public Advertisment::IAdvertismentVersionHolder {
 public:
  MediationFactory(Common::IDebugService* debugService, ZlkDataHolder* zlkDataHolder,
                   Adapters::AdapterServices adapterServices);

  void CreateAdapters();
  std::vector<std::unique_ptr<IAdsZone>> CreateZones(const Data::MediationAdTypeData& adTypeData);
  std::unique_ptr<IAdsZone> CreateAdZone(const Data::MediationZoneData& record, AdType adType);
  void ThrowNotImplementedException(MediationNetwork network, AdType adType);
  std::vector<std::pair<std::string, std::string>> GetAdaptersVersions() override;

  Adapters::AbstractMediationNetworkAdapter* Adapter(MediationNetwork network) const;
  // In creation order.
  const std::vector<Adapters::AbstractMediationNetworkAdapter*>& Adapters() const { return _order; }
  void SetAdapterServices(const Adapters::AdapterServices& services) { _adapterServices = services; }

 private:
  Common::IDebugService* _debugService;
  ZlkDataHolder* _zlkDataHolder;
  Adapters::AdapterServices _adapterServices;
  std::map<MediationNetwork, std::unique_ptr<Adapters::AbstractMediationNetworkAdapter>> _adaptersDictionary;
  std::vector<Adapters::AbstractMediationNetworkAdapter*> _order;
};

class MediationController : public engine::di::IInitializable,
                            public engine::di::IDisposable,
                            public engine::di::ITickable {
 public:
  struct Services {
    COPPA* coppa = nullptr;
    Common::IDebugService* debugService = nullptr;
    Common::ContentService::IContentService* contentService = nullptr;
    Common::Connectivity::IInternetConnection* internetConnection = nullptr;
    ZlkDataHolder* zlkDataHolder = nullptr;
    LevelChanger* levelChanger = nullptr;  // none: no level changes start it
    MediationAdBehavior* mediationAdBehavior = nullptr;
    Advertisment::IAskForConsent* askForConsent = nullptr;
    // Scaled game seconds (the caching loop) and a monotonic clock (the waterfalls' timeouts).
    std::function<double()> gameTime;
    MonotonicClock monotonicTime;
    // A float in [min, max].
    std::function<float(float, float)> random;
  };
  explicit MediationController(Services services);
  ~MediationController() override;

  void Initialize() override;
  void Dispose() override;
  void Tick() override;

  void SetWaterfallState(bool state) { _waterfallState = state; }
  bool WaterfallState() const { return _waterfallState; }
  bool IsTestMode() const { return false; }
  bool Initiated() const { return _initiated; }
  double CacheRepeateTime() const { return _cacheRepeateTime; }
  MediationBanner* Banner() const { return _banner.get(); }
  MediationInterstitial* Interstitial() const { return _interstitial.get(); }
  MediationReward* Reward() const { return _reward.get(); }
  IBannerZone* CurrentBanner() const { return _banner ? _banner->ShowedBannerZone() : nullptr; }
  MediationFactory& Factory() { return _mediationFactory; }

  engine::Event<> OnCache;

  // The three ways in; public for the container's events and for tests.
  void MediationDataUpdatedHandler();
  void CoppaAgeUpdateHandler();
  void StartLoadHandler(LevelId level);

 private:
  void Init();
  void CachePass();

  Services _s;
  MediationFactory _mediationFactory;
  bool _initiated = false;
  bool _waterfallState = true;
  bool _loopRunning = false;
  bool _adaptersStarted = false;
  double _cacheRepeateTime = 0;
  double _nextPassAt = 0;
  std::unique_ptr<MediationBanner> _banner;
  std::unique_ptr<MediationInterstitial> _interstitial;
  std::unique_ptr<MediationReward> _reward;
  engine::EventHandle _dataHandle = 0, _startLoadHandle = 0, _ageHandle = 0;
};

}  // namespace ZLK::Mediation
