// The Orvel Ads network: the adapter that starts its SDK (banner position, consent, game id) and
// lets one banner zone of the network load at a time, and the three zones. The SDK names ads by
// placement id (the zone id) and tells every listener about every placement, so each zone takes
// only the callbacks whose placement is its own, ignoring letter case.
#pragma once
#include <memory>
#include <vector>

#include "ads/MediationAdapters.h"
#include "engine/sdk/OrvelAdsSdk.h"

namespace ZLK::Mediation::Adapters::OrvelAds {

namespace sdk = engine::sdk::orvel;
class OrvelAdsBannerZone;

class OrvelAdsAdapter : public AbstractMediationNetworkAdapter {
 public:
  MediationNetwork Network() const override { return MediationNetwork::OrvelAds; }
  void Init() override;
  bool IsAnyBannerLoadStarted() const { return !_loadStartedBanners.empty(); }
  void ChangeBannerLoadStatus(OrvelAdsBannerZone* zone, bool status);
  static sdk::BannerPosition GetBannerPosition(BannerPosition position);

 private:
  std::vector<OrvelAdsBannerZone*> _loadStartedBanners;
};

// Ordinal comparison ignoring letter case.
bool SamePlacement(const std::string& a, const std::string& b);

class OrvelAdsBannerZone : public AbstractAdsZone<OrvelAdsAdapter>, public IBannerZone {
 public:
  OrvelAdsBannerZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record)
      : AbstractAdsZone(adapter, record, AdType::Banner) {}
  ~OrvelAdsBannerZone() override;
  AdType Type() const override { return AdType::Banner; }
  bool IsLoaded() const override { return _isLoaded; }
  void Load() override;
  void Show() override;
  void Hide() override;
  void Pause(bool status) override;
  void Dispose() override {}

 private:
  bool _isLoaded = false;
};

// The interstitial and rewarded zones: both listen to the SDK; the SDK's readiness is their state.
class OrvelAdsFullScreenZone : public AbstractAdsZoneBase {
 public:
  ~OrvelAdsFullScreenZone() override;
  bool IsLoaded() const override;
  void Load() override;
  void Dispose() override {}

 protected:
  OrvelAdsFullScreenZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record, AdType type);
  void ShowIfReady();

  OrvelAdsAdapter* _adapter;

 private:
  class Listener;
  void OnReady();
  void OnDidStart();
  void OnDidFinish(sdk::ShowResult result);

  AdType _type;
  std::shared_ptr<Listener> _listener;
};

class OrvelAdsInterstitialZone : public OrvelAdsFullScreenZone, public IInterstitialZone {
 public:
  OrvelAdsInterstitialZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record)
      : OrvelAdsFullScreenZone(adapter, record, AdType::Interstitial) {}
  AdType Type() const override { return AdType::Interstitial; }
  void Show(const std::string&) override { ShowIfReady(); }
};

class OrvelAdsRewardZone : public OrvelAdsFullScreenZone, public IRewardZone {
 public:
  OrvelAdsRewardZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record)
      : OrvelAdsFullScreenZone(adapter, record, AdType::Rewarded) {}
  AdType Type() const override { return AdType::Rewarded; }
  void Show(const std::string&) override { ShowIfReady(); }
};

}  // namespace ZLK::Mediation::Adapters::OrvelAds
