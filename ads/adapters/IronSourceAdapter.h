// The IronSource network in its demand-only mode: the app asks for given instances (the zone id is
// the instance id). The adapter validates the integration, starts the SDK and tells it of every
// pause and resume of the app; the interstitial and rewarded zones hear the SDK's app-wide events
// and take those of their own instance, the id matched exactly. There is no IronSource banner.
#pragma once
#include <memory>

#include "ads/MediationAdapters.h"
#include "engine/core/Event.h"
#include "engine/sdk/IronSourceSdk.h"

namespace engine {
class World;
}

namespace ZLK::Mediation::Adapters::IronSource {

namespace sdk = engine::sdk::ironsource;

class IronSourceAdapter : public AbstractMediationNetworkAdapter {
 public:
  ~IronSourceAdapter() override;
  MediationNetwork Network() const override { return MediationNetwork::IronSource; }
  void Init() override;
  // The app's pause and resume, forwarded to the SDK.
  void OnApplicationPause(bool paused);
  enum class BannerPosition { Bottom, Top };
  static BannerPosition GetBannerPosition(ZLK::BannerPosition position);

 private:
  engine::World* _world = nullptr;
  engine::EventHandle _pauseHandle = 0;
};

class IronSourceInterstitialZone : public AbstractAdsZone<IronSourceAdapter>, public IInterstitialZone {
 public:
  IronSourceInterstitialZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record);
  ~IronSourceInterstitialZone() override;
  AdType Type() const override { return AdType::Interstitial; }
  // Only between its ready event and its next show, whatever the SDK says after.
  bool IsLoaded() const override;
  void Load() override;
  void Show(const std::string& tag) override;
  void Dispose() override {}

 private:
  class Listener;
  bool _isLoaded = false;
  std::shared_ptr<Listener> _listener;
};

class IronSourceRewardZone : public AbstractAdsZone<IronSourceAdapter>, public IRewardZone {
 public:
  IronSourceRewardZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record);
  ~IronSourceRewardZone() override;
  AdType Type() const override { return AdType::Rewarded; }
  bool IsLoaded() const override;
  void Load() override;
  void Show(const std::string& tag) override;
  void Dispose() override {}

 private:
  class Listener;
  std::shared_ptr<Listener> _listener;
};

}  // namespace ZLK::Mediation::Adapters::IronSource
