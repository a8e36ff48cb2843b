// The cross-promotion ads in the mediation's three slots. Back-fill rotates a main app with the
// other apps of its list so a slot is never empty; featured shows one configured app under
// frequency caps. The presenters, one per ad type and shared by both sources, pick the shown app's
// cached media and hand them to the views; a click passes the parental gate.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/prefs/SerializedPrefsInt.h"
#include "content/crosspromo/AdsShowingCounters.h"
#include "content/crosspromo/CrosspromoServices.h"
#include "content/data/ZlkData.h"
#include "engine/core/Event.h"

namespace ZLK::Crosspromo {

using AdsView::CrosspromoAdContentType;
using Advertisment::AdType;
using Mediation::MediationNetwork;

class ICrosspromoBaseAd {
 public:
  virtual ~ICrosspromoBaseAd() = default;
  virtual AdType GetAdType() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class ICrosspromoBanner : public virtual ICrosspromoBaseAd {
 public:
  virtual void Hide() = 0;
};

// ---- presenters ----

class AbstractCrosspromoAdType {
 public:
  explicit AbstractCrosspromoAdType(const CrosspromoServices& services) : _s(services) {}
  virtual ~AbstractCrosspromoAdType() = default;
  virtual AdType _adType() const = 0;

  // Shows `bundleId`'s media; the shipped back-fill copy when the app's record or file is missing.
  void Show(MediationNetwork network, const std::string& bundleId);
  // The media's server path for the app (the language its media are kept under).
  std::string GetUrl(const std::string& bundleId, const Data::AppInfoData& appInfoData,
                     CrosspromoAdContentType contentType) const;
  // The shown app's store address; "" when none is shown.
  std::string GetCurrentAppInfoTransitionUrl() const;

 protected:
  virtual void Show(MediationNetwork network) = 0;
  void ShowPreCached(MediationNetwork network);
  std::string Language() const { return _currentAppLocalization ? _currentAppLocalization->LanguageCode : ""; }

  const CrosspromoServices& _s;
  std::string _currentBundleId;
  std::shared_ptr<const Data::AppInfoData> _currentAppInfoData;
  std::optional<Data::AppLocalization> _currentAppLocalization;
};

class CrosspromoBanner : public AbstractCrosspromoAdType {
 public:
  using AbstractCrosspromoAdType::AbstractCrosspromoAdType;
  AdType _adType() const override { return AdType::Banner; }
  void Hide();
  void Pause(bool paused);

 protected:
  void Show(MediationNetwork network) override;
};

class CrosspromoInterstitial : public AbstractCrosspromoAdType {
 public:
  using AbstractCrosspromoAdType::AbstractCrosspromoAdType;
  AdType _adType() const override { return AdType::Interstitial; }

 protected:
  void Show(MediationNetwork network) override;
};

class CrosspromoRewarded : public AbstractCrosspromoAdType {
 public:
  using AbstractCrosspromoAdType::AbstractCrosspromoAdType;
  AdType _adType() const override { return AdType::Rewarded; }

 protected:
  void Show(MediationNetwork network) override;
};

// ---- ads ----

class AbstractCrosspromoAd : public virtual ICrosspromoBaseAd {
 public:
  explicit AbstractCrosspromoAd(const CrosspromoServices& services) : _s(services) {}
  ~AbstractCrosspromoAd() override;

  engine::Event<> OnClick;
  engine::Event<> OnShow;
  engine::Event<> OnHide;

  virtual MediationNetwork GetMediationNetwork() const = 0;
  // Listens to the views' show, hide and click of this ad's type and network.
  void Init();
  // Stops listening (before the views go).
  void Release();
  // Whether `bundleId` can be shown in this slot: its record with a store address, and its media
  // cached under the language they were fetched in.
  virtual bool IsLoadedApp(const std::string& bundleId) const;
  virtual void Show(const std::string& bundleId);
  using ICrosspromoBaseAd::Show;
  // "interstitial_backfill", "rewarded_featured" ...
  std::string _analyticsAdType() const;

 protected:
  virtual void ClickHandler(AdType adType, MediationNetwork network);
  void ShowHandler(AdType adType, MediationNetwork network);
  void HideHandler(AdType adType, MediationNetwork network);
  bool Mine(AdType adType, MediationNetwork network) const {
    return adType == GetAdType() && network == GetMediationNetwork();
  }
  void Transition(const std::string& url);
  // The rules the banner and rewarded ads apply on top of the record test.
  bool BannerFileCached(const std::string& bundleId, const Data::AppInfoData& app) const;
  bool RewardedFilesCached(const std::string& bundleId, const Data::AppInfoData& app) const;

  const CrosspromoServices& _s;
  AdsView::ICrosspromoAdsViewController* _subscribedViews = nullptr;
};

// The rotation of one back-fill slot: the main app every other draw, between them the other apps
// before the running app's own place in the list, in turn. The counters persist across runs.
class BackFillWaterafall {
 public:
  static constexpr const char* BackFillWaterfallMainAppCounterPrefsFormat = "CROSSPROMO_MAIN_{0}";
  static constexpr const char* BackFillWaterfallOtherAppCounterPrefsFormat = "CROSSPROMO_OTHER_{0}";

  BackFillWaterafall(std::string bundleId, Data::BackFillLocalizationData localizationData, AdType adType);
  // None when no app can be drawn (no other apps).
  std::optional<std::string> GetNextApp();

 private:
  std::optional<std::string> GetMainApp();
  std::optional<std::string> GetOtherApp();
  // A stored value below -1 reads as -1.
  static int Read(const SerializedPrefsInt& counter);

  std::string _bundleId;
  Data::BackFillLocalizationData _localizationData;
  SerializedPrefsInt _mainAppCounter;
  SerializedPrefsInt _otherAppCounter;
};

class AbstractBackFillAd : public AbstractCrosspromoAd {
 public:
  using AbstractCrosspromoAd::AbstractCrosspromoAd;
  MediationNetwork GetMediationNetwork() const override { return MediationNetwork::CrosspromoBackFill; }
  void Refresh(const Data::BackFillLocalizationData& entry);
  bool IsLoaded() const override;
  void Show() override;
  using AbstractCrosspromoAd::Show;

 protected:
  std::optional<Data::BackFillLocalizationData> _localizationData;
  std::unique_ptr<BackFillWaterafall> _backFillWaterfall;
};

class BackFillBanner : public AbstractBackFillAd, public ICrosspromoBanner {
 public:
  using AbstractBackFillAd::AbstractBackFillAd;
  AdType GetAdType() const override { return AdType::Banner; }
  bool IsLoadedApp(const std::string& bundleId) const override;
  void Hide() override;
};

class BackFillInterstitial : public AbstractBackFillAd {
 public:
  using AbstractBackFillAd::AbstractBackFillAd;
  AdType GetAdType() const override { return AdType::Interstitial; }
};

class BackFillRewarded : public AbstractBackFillAd {
 public:
  using AbstractBackFillAd::AbstractBackFillAd;
  AdType GetAdType() const override { return AdType::Rewarded; }
  bool IsLoaded() const override;
  bool IsLoadedApp(const std::string& bundleId) const override;
};

class AbstractFeatureAd : public AbstractCrosspromoAd {
 public:
  using AbstractCrosspromoAd::AbstractCrosspromoAd;
  MediationNetwork GetMediationNetwork() const override { return MediationNetwork::CrosspromoFeatured; }
  void Refresh(const Data::FeaturedLocalizationData& entry);
  bool IsLoaded() const override;
  void Show() override;
  using AbstractCrosspromoAd::Show;
  const AdsShowingCounters* Counters() const { return _counters.get(); }

 protected:
  void ClickHandler(AdType adType, MediationNetwork network) override;

  std::optional<Data::FeaturedLocalizationData> _localizationData;
  std::optional<Data::AdTypeSettingsData> _adTypeSettings;
  std::unique_ptr<AdsShowingCounters> _counters;
};

class FeaturedBanner : public AbstractFeatureAd, public ICrosspromoBanner {
 public:
  using AbstractFeatureAd::AbstractFeatureAd;
  AdType GetAdType() const override { return AdType::Banner; }
  bool IsLoadedApp(const std::string& bundleId) const override;
  void Hide() override;
};

class FeaturedInterstitial : public AbstractFeatureAd {
 public:
  using AbstractFeatureAd::AbstractFeatureAd;
  AdType GetAdType() const override { return AdType::Interstitial; }
};

class FeaturedRewarded : public AbstractFeatureAd {
 public:
  using AbstractFeatureAd::AbstractFeatureAd;
  AdType GetAdType() const override { return AdType::Rewarded; }
  bool IsLoadedApp(const std::string& bundleId) const override;
};

// The three ads of one source.
template <typename BannerAd, typename InterstitialAd, typename RewardedAd, MediationNetwork Network>
class CrosspromoSourceController {
 public:
  static constexpr MediationNetwork _mediationNetwork = Network;
  CrosspromoSourceController(std::unique_ptr<BannerAd> banner, std::unique_ptr<InterstitialAd> interstitial,
                             std::unique_ptr<RewardedAd> rewarded)
      : _banner(std::move(banner)), _interstitial(std::move(interstitial)), _rewarded(std::move(rewarded)) {}
  BannerAd& Banner() const { return *_banner; }
  InterstitialAd& Interstitial() const { return *_interstitial; }
  RewardedAd& Rewarded() const { return *_rewarded; }
  // The entry for `languageCode` (else Default) goes to each ad; none changes nothing.
  template <typename List>
  void Refresh(const List& data, const std::string& languageCode) {
    const auto* entry = Data::PickLocalized(data.List, data.Default, languageCode);
    if (!entry) return;
    _banner->Refresh(*entry);
    _interstitial->Refresh(*entry);
    _rewarded->Refresh(*entry);
  }

 private:
  std::unique_ptr<BannerAd> _banner;
  std::unique_ptr<InterstitialAd> _interstitial;
  std::unique_ptr<RewardedAd> _rewarded;
};

using BackFillController = CrosspromoSourceController<BackFillBanner, BackFillInterstitial, BackFillRewarded,
                                                      MediationNetwork::CrosspromoBackFill>;
using FeaturedController = CrosspromoSourceController<FeaturedBanner, FeaturedInterstitial, FeaturedRewarded,
                                                      MediationNetwork::CrosspromoFeatured>;

}  // namespace ZLK::Crosspromo
