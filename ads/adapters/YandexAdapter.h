// The Yandex network: the adapter (it tells the SDK the user's consent) and its banner,
// interstitial and rewarded zones over Yandex block ids. The factory admits Yandex for no server
// record, so in this app none of them is ever built; they stand ready for a rule that lets them in.
#pragma once
#include <memory>

#include "ads/MediationAdapters.h"
#include "engine/sdk/YandexSdk.h"

namespace ZLK::Mediation::Adapters::Yandex {

namespace sdk = engine::sdk::yandex;

class YandexAdapter : public AbstractMediationNetworkAdapter {
 public:
  MediationNetwork Network() const override { return MediationNetwork::Yandex; }
  void Init() override;
  sdk::AdRequest CreateAdRequest() const { return {}; }
  static sdk::AdPosition GetBannerPosition(BannerPosition position);
};

class YandexBannerZone : public AbstractAdsZone<YandexAdapter>, public IBannerZone {
 public:
  YandexBannerZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record)
      : AbstractAdsZone(adapter, record, AdType::Banner) {}
  ~YandexBannerZone() override;
  AdType Type() const override { return AdType::Banner; }
  bool IsLoaded() const override { return _cachedBanner && _isLoaded; }
  void Load() override;
  void Show() override;
  void Hide() override;
  void Pause(bool status) override;
  void Dispose() override;

 private:
  static void Release(std::shared_ptr<sdk::Banner>& banner);
  std::shared_ptr<sdk::Banner> _cachedBanner, _showedBanner;
  bool _isLoaded = false;
  int _loads = 0;  // tells the current load's answers from older ones
};

class YandexInterstitialZone : public AbstractAdsZone<YandexAdapter>, public IInterstitialZone {
 public:
  YandexInterstitialZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record)
      : AbstractAdsZone(adapter, record, AdType::Interstitial) {}
  ~YandexInterstitialZone() override { Dispose(); }
  AdType Type() const override { return AdType::Interstitial; }
  bool IsLoaded() const override { return _interstitial && _interstitial->IsLoaded(); }
  void Load() override;
  void Show(const std::string& tag) override;
  void Dispose() override;

 private:
  std::shared_ptr<sdk::Interstitial> _interstitial;
  int _loads = 0;
};

class YandexRewardZone : public AbstractAdsZone<YandexAdapter>, public IRewardZone {
 public:
  YandexRewardZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record)
      : AbstractAdsZone(adapter, record, AdType::Rewarded) {}
  ~YandexRewardZone() override { Dispose(); }
  AdType Type() const override { return AdType::Rewarded; }
  bool IsLoaded() const override { return _rewardedAd && _rewardedAd->IsLoaded(); }
  void Load() override;
  void Show(const std::string& tag) override;
  void Dispose() override;

 private:
  std::shared_ptr<sdk::RewardedAd> _rewardedAd;
  int _loads = 0;
};

}  // namespace ZLK::Mediation::Adapters::Yandex
