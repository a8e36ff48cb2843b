// Per network one adapter: it initialises that network's SDK, and every zone of the network reports
// through it, which gives each event the zone's ad behaviour id and raises it on the mediation's ad
// behaviour. The registry tells which adapter and zone classes serve a network and ad type; class
// names resolve through a name-to-class table that each network registers its classes in.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/MediationZones.h"
#include "engine/sdk/OrvelAdsSdk.h"

namespace Common {
class IDebugService;
}
namespace Advertisment {
class IAskForConsent;
}
namespace ZLK {
class ZlkDataHolder;
}

namespace ZLK::Mediation {
class MediationController;
class MediationAdBehavior;
}  // namespace ZLK::Mediation

namespace ZLK::Mediation::Adapters {

// What the container fills in an adapter.
struct AdapterServices {
  Common::IDebugService* debugService = nullptr;
  Advertisment::IAskForConsent* askForConsent = nullptr;
  ZlkDataHolder* zlkDataHolder = nullptr;
  MediationController* mediationController = nullptr;
  MediationAdBehavior* mediationAdBehavior = nullptr;
};

class AbstractMediationNetworkAdapter {
 public:
  virtual ~AbstractMediationNetworkAdapter() = default;
  virtual MediationNetwork Network() const = 0;
  // Once, after the adapter was created and the first caching pass ran. Overrides call the base first.
  virtual void Init();

  void Attach(const AdapterServices& services) { _services = services; }
  Common::IDebugService* DebugService() const { return _services.debugService; }

  // "{network}<{zone id}>", or the bare network name with no zone data.
  std::string GetZoneIdString(const MediationZoneDataProxy* zoneData) const;

  void Loaded(const MediationZoneDataProxy& zoneData, AdType type);
  void FailedLoad(const MediationZoneDataProxy& zoneData, AdType type, const std::string& error);
  void Closed(const MediationZoneDataProxy& zoneData, AdType type);
  void Finished(const MediationZoneDataProxy& zoneData, AdType type);
  void Showed(const MediationZoneDataProxy& zoneData, AdType type);
  void FailedShowed(const MediationZoneDataProxy& zoneData, AdType type);
  void Clicked(const MediationZoneDataProxy& zoneData, AdType type);
  void RewardReceived(const MediationZoneDataProxy& zoneData, const std::string& tag);

 protected:
  AdapterServices _services;
};

using AdapterMaker = std::function<std::unique_ptr<AbstractMediationNetworkAdapter>()>;
using ZoneMaker =
    std::function<std::unique_ptr<IAdsZone>(AbstractMediationNetworkAdapter&, const Data::MediationZoneData&)>;

class AdaptersData {
 public:
  struct ZoneData {
    MediationNetwork Network;
    AdType Type;
    std::string ClassName;
  };

  // The 9 networks with their adapter class names, in the order the factory visits them.
  static const std::vector<std::pair<MediationNetwork, std::string>>& AdaptersDictionary();
  // 27 rows: banner, interstitial, rewarded for each network.
  static const std::vector<ZoneData>& ZonesClassData();

  // The class of the first row of that network and type; none for no row or a name with no class.
  static const ZoneMaker* GetZoneType(MediationNetwork network, AdType type);
  static const AdapterMaker* GetAdapterType(const std::string& className);

  // The name-to-class table, kept per run; a network registers its classes under the registry's names.
  static void RegisterAdapterClass(const std::string& className, AdapterMaker make);
  static void RegisterZoneClass(const std::string& className, ZoneMaker make);
};

class MediationUtils {
 public:
  // The zone id to use: the secondary id only for a Yandex banner on a screen wider than 728
  // density-independent pixels. A density of 0 or less reads as no wide screen (one log line).
  static std::string GetZoneId(const Data::MediationZoneData& zoneData, AdType adType);
  static std::string GetZoneId(const Data::MediationZoneData& zoneData, AdType adType, float screenWidth,
                               float density);
};

}  // namespace ZLK::Mediation::Adapters

namespace ZLK::Mediation {

class AbstractAdapterVersionHolder {
 public:
  virtual ~AbstractAdapterVersionHolder() = default;
  virtual std::string Name() const = 0;
  virtual std::string Version() const = 0;
};

namespace Adapters::AdMob {
class AdMobAdapterVersionHolder : public AbstractAdapterVersionHolder {
 public:
  std::string Name() const override { return "AdMob"; }
  std::string Version() const override { return "6.0.1"; }
};
}  // namespace Adapters::AdMob

namespace Adapters::OrvelAds {
class OrvelAdsAdapterVersionHolder : public AbstractAdapterVersionHolder {
 public:
  std::string Name() const override { return "OrvelAds"; }
  // What the linked SDK says of itself.
  std::string Version() const override { return engine::sdk::orvel::OrvelAdsSdk::Version(); }
};
}  // namespace Adapters::OrvelAds

namespace Adapters::IronSource {
class IronSourceAdapterVersionHolder : public AbstractAdapterVersionHolder {
 public:
  std::string Name() const override { return "IronSource"; }
  std::string Version() const override { return "7.1.6-r"; }
};
}  // namespace Adapters::IronSource

}  // namespace ZLK::Mediation
