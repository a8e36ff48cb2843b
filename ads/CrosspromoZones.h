// The maker's own cross-promotion ads as two mediation networks, back-fill and featured, each with a
// banner, an interstitial and a rewarded zone. No SDK: a zone asks the matching cross-promotion ad
// whether it can show, answers a load inside the call, and shows through that ad.
#pragma once
#include <memory>
#include <string>

#include "ads/MediationAdapters.h"

namespace ZLK::Crosspromo {
class CrosspromoController;
class AbstractCrosspromoAd;
}  // namespace ZLK::Crosspromo

namespace ZLK::Mediation::Adapters::Crosspromo {

class BackFillAdapter : public AbstractMediationNetworkAdapter {
 public:
  MediationNetwork Network() const override { return MediationNetwork::CrosspromoBackFill; }
};

class FeaturedAdapter : public AbstractMediationNetworkAdapter {
 public:
  MediationNetwork Network() const override { return MediationNetwork::CrosspromoFeatured; }
};

struct CrosspromoAdapterSettings {
  static constexpr float IPhoneXOffset = 45.0f;
  static constexpr float InterstitialScaleCoef = 0.8f;
  static constexpr float BannerHeightCoef = 1.0f;
};

// One zone over one cross-promotion ad. Its subscription to the ad's click, show and hide is made
// once (at the first show, or for the featured banner at its first load) and kept.
class CrosspromoZone : public AbstractAdsZoneBase {
 public:
  enum class Source { BackFill, Featured };

  CrosspromoZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record, AdType type,
                 Source source, ZLK::Crosspromo::CrosspromoController* controller);

  bool IsLoaded() const override;
  bool IsLoadingInProgress() const override { return false; }
  void Load() override;
  void Dispose() override {}
  AdType Type() const override { return _type; }
  bool Subscribed() const { return _subscribed; }

 protected:
  ZLK::Crosspromo::AbstractCrosspromoAd* Ad() const;
  void ShowAd();
  void Subscribe();

  AbstractMediationNetworkAdapter& _adapterRef;
  AdType _type;
  Source _source;
  ZLK::Crosspromo::CrosspromoController* _crosspromoController;
  bool _subscribed = false;
  std::shared_ptr<int> _zoneAlive = std::make_shared<int>(0);
};

class CrosspromoBannerZone : public CrosspromoZone, public IBannerZone {
 public:
  using CrosspromoZone::CrosspromoZone;
  bool IsLoaded() const override { return CrosspromoZone::IsLoaded(); }
  bool IsLoadingInProgress() const override { return false; }
  void Load() override { CrosspromoZone::Load(); }
  void Dispose() override {}
  AdType Type() const override { return _type; }
  void Show() override { ShowAd(); }
  void Hide() override;
  void Pause(bool status) override;
};

class CrosspromoFullScreenZone : public CrosspromoZone, public IInterstitialZone, public IRewardZone {
 public:
  using CrosspromoZone::CrosspromoZone;
  bool IsLoaded() const override { return CrosspromoZone::IsLoaded(); }
  bool IsLoadingInProgress() const override { return false; }
  void Load() override { CrosspromoZone::Load(); }
  void Dispose() override {}
  AdType Type() const override { return _type; }
  // The tag is not passed on.
  void Show(const std::string&) override { ShowAd(); }
};

// Registers both adapters and their six zone classes under the registry's names for this run.
void RegisterClasses(ZLK::Crosspromo::CrosspromoController* controller);

}  // namespace ZLK::Mediation::Adapters::Crosspromo
