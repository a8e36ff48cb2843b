// The AdMob network: the adapter that starts its SDK and the banner, interstitial and rewarded
// zones, each loading and showing one AdMob ad unit (the zone id). A loaded banner is kept hidden
// until it is shown; an interstitial is released as soon as it closes or fails to load.
#pragma once
#include <map>
#include <memory>
#include <utility>

#include "ads/MediationAdapters.h"
#include "engine/sdk/AdMobSdk.h"

namespace ZLK::Mediation::Adapters::AdMob {

namespace sdk = engine::sdk::admob;

class AdMobAdapter : public AbstractMediationNetworkAdapter {
 public:
  MediationNetwork Network() const override { return MediationNetwork::AdMob; }
  void Init() override;
  sdk::AdRequest CreateAdRequest() const { return {}; }
  static sdk::AdPosition GetBannerPosition(BannerPosition position);
  // Pixels of a known size; the standard banner's for any other.
  std::pair<int, int> GetBannerSize(sdk::AdSize size) const;

 private:
  const std::map<sdk::AdSize, std::pair<int, int>> _bannersSize = {{sdk::AdSize::Banner, {320, 50}},
                                                                   {sdk::AdSize::Leaderboard, {728, 90}}};
};

class AdMobBannerZone : public AbstractAdsZone<AdMobAdapter>, public IBannerZone {
 public:
  AdMobBannerZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record);
  ~AdMobBannerZone() override;
  AdType Type() const override { return AdType::Banner; }
  bool IsLoaded() const override { return _cachedBanner && _isLoaded; }
  void Load() override;
  void Show() override;
  void Hide() override;
  void Pause(bool status) override;
  void Dispose() override;
  sdk::AdSize BannerSize() const { return _adSize; }

 private:
  void Release(std::shared_ptr<sdk::BannerView>& view);

  sdk::AdSize _adSize;
  std::shared_ptr<sdk::BannerView> _cachedBanner, _showedBanner;
  bool _isLoaded = false;
  int _loads = 0;  // tells the current load's answers from older ones
};

class AdMobInterstitialZone : public AbstractAdsZone<AdMobAdapter>, public IInterstitialZone {
 public:
  AdMobInterstitialZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record)
      : AbstractAdsZone(adapter, record, AdType::Interstitial) {}
  ~AdMobInterstitialZone() override { Dispose(); }
  AdType Type() const override { return AdType::Interstitial; }
  bool IsLoaded() const override { return _interstitial && _interstitial->IsLoaded(); }
  void Load() override;
  void Show(const std::string& tag) override;
  void Dispose() override;

 private:
  std::shared_ptr<sdk::InterstitialAd> _interstitial;
  int _loads = 0;
};

class AdMobRewardZone : public AbstractAdsZone<AdMobAdapter>, public IRewardZone {
 public:
  AdMobRewardZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record)
      : AbstractAdsZone(adapter, record, AdType::Rewarded) {}
  ~AdMobRewardZone() override;
  AdType Type() const override { return AdType::Rewarded; }
  bool IsLoaded() const override { return _rewardedAd && _rewardedAd->IsLoaded(); }
  void Load() override;
  void Show(const std::string& tag) override;
  // A loaded rewarded ad stays loaded.
  void Dispose() override {}

 private:
  std::shared_ptr<sdk::RewardedAd> _rewardedAd;
  int _loads = 0;
};

}  // namespace ZLK::Mediation::Adapters::AdMob
