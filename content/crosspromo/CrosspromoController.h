// Builds the cross-promotion's presenters, ads and icons once and feeds them again whenever a
// cross-promotion list or the language changes. The mediation's cross-promotion zones reach the
// ads only through its properties.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "content/crosspromo/CrosspromoAds.h"
#include "content/crosspromo/CrosspromoIcons.h"
#include "content/crosspromo/CrosspromoServices.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace ZLK::Crosspromo {

class CrosspromoController : public engine::Component,
                             public engine::di::IInitializable,
                             public engine::di::IDisposable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable>;

  void Inject(engine::di::Container& c) override;
  // Without a container (tests): every service the ads and icons use, and the banner pause.
  void Set(const CrosspromoServices& services, Advertisment::IAdvertismentBannerPause* bannerPause = nullptr);

  void Initialize() override;
  void Dispose() override;

  CrosspromoBanner* Banner() const { return _banner.get(); }
  CrosspromoInterstitial* Interstitial() const { return _interstitial.get(); }
  CrosspromoRewarded* Rewarded() const { return _rewarded.get(); }
  BackFillController* BackFill() const { return _backFill.get(); }
  FeaturedController* Featured() const { return _featured.get(); }
  Icon::IconController* IconCtrl() const { return _icon.get(); }
  Icon::BigIconController* BigIcon() const { return _bigIcon.get(); }
  const CrosspromoServices& Services() const { return _services; }

 private:
  void RefreshBackFill();
  void RefreshFeatured();
  void RefreshIcon();
  void ReleaseAds();

  CrosspromoServices _services;
  Advertisment::IAdvertismentBannerPause* _bannerPause = nullptr;
  std::unique_ptr<CrosspromoBanner> _banner;
  std::unique_ptr<CrosspromoInterstitial> _interstitial;
  std::unique_ptr<CrosspromoRewarded> _rewarded;
  std::unique_ptr<BackFillController> _backFill;
  std::unique_ptr<FeaturedController> _featured;
  std::unique_ptr<Icon::IconController> _icon;
  std::unique_ptr<Icon::BigIconController> _bigIcon;
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace ZLK::Crosspromo
