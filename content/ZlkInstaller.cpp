#include "content/ZlkInstaller.h"

#include "app/ios/IadPluginHelper.h"
#include "app/ios/IosAdsService.h"
#include "app/parental/AbstractParentalControl.h"
#include "content/ZlkController.h"
#include "content/ZlkDataHolder.h"
#include "content/ZlkLoadersFactory.h"
#include "content/crosspromo/CrosspromoController.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "content/crosspromo/views/CrosspromoAdsViewController.h"
#include "content/loader/ZlkWebLoader.h"
#include "content/social/YoutubeController.h"
#include "ui/back/BackButtonController.h"
#include "ui/parental/ZlkParentalControl.h"

namespace ZLK::ZlkInstaller {
namespace {

using engine::di::Container;

// The controller initialises after every other app-wide service (their order is 0 or lower).
constexpr int kControllerExecutionOrder = 10;

void InstallZlk(Container& c) {
  c.Bind<ZlkDataHolder>();
  c.Bind<Loader::ZlkWebLoader>().FromNewComponentOnNewGameObject("ZlkWebLoader");
  c.BindInterfacesAndSelfTo<ZlkController>().FromNewComponentOnNewGameObject("ZlkController");
  c.BindExecutionOrder<ZlkController>(kControllerExecutionOrder);
  // IAnalyticsModulesSettings -> ZlkAnalyticsModulesSettings joins once the analytics asks for it.
}

// The mediation controller, factory, ad behaviour, manual loader and test suite are bound here
// when the mediation is built; the loaders factory is already needed by the start-up chain.
void InstallMediation(Container& c) { c.Bind<ZlkLoadersFactory>(); }

// The ad views from `nativeAdsPrefab`, also the back-key listener "CrosspromoAdView", and the
// gate's framework mode, which asks on the views' canvas.
void InstallCrosspromoViews(Container& c, const engine::Prefab& nativeAdsPrefab) {
  using Crosspromo::AdsView::CrosspromoAdsViewController;
  if (!nativeAdsPrefab.IsSet()) return;
  c.BindAs<CrosspromoAdsViewController, CrosspromoAdsViewController,
           Crosspromo::AdsView::ICrosspromoAdsViewController>()
      .FromComponentInNewPrefab(nativeAdsPrefab)
      .NonLazy();
  c.BindAs<CrosspromoAdsViewController, IBackButtonListiner>()
      .WithId(BackButtonController::CrosspromoAdViewId)
      .FromMethod([](Container& in) { return &in.Resolve<CrosspromoAdsViewController>(); });
  Container* app = &c;
  c.BindAs<::ParentalControl::ZlkParentalControl, ::ParentalControl::IParentalControlShowMode>()
      .WithId(::ParentalControl::ShowModeId(::ParentalControl::ParentalControlShowMode::Zlk))
      .FromNew(std::function<void()>([app] {
        if (auto* views = app->TryResolve<CrosspromoAdsViewController>()) views->ShowZlkParentControl();
      }));
}

// The cross-promotion load manager and controller (its big icon with it), and the ad views.
void InstallCrosspromo(Container& c, const engine::Prefab& nativeAdsPrefab) {
  InstallCrosspromoViews(c, nativeAdsPrefab);
  c.BindInterfacesAndSelfTo<Crosspromo::CrosspromoLoadManager>().FromNewComponentOnNewGameObject(
      "CrosspromoLoadManager");
  c.BindInterfacesAndSelfTo<Crosspromo::CrosspromoController>().FromNewComponentOnNewGameObject("CrosspromoController");
}

// Both native plugins are part of every build. The iOS ads service joins when the mediation gives
// it its interface.
void InstallNativePlugins(Container& c) {
  c.BindAs<Native::iOS::Ads::IosAdsService, ZLK::Mediation::INativeAdsService>();
  c.BindInterfacesAndSelfTo<Native::iOS::IadPlugin::IadPluginHelper>().FromNewComponentOnNewGameObject(
      "IadPluginHelper");
}

void InstallSocial(Container& c) { c.Bind<Social::Youtube::YoutubeController>(); }

}  // namespace

void Install(Container& c, const engine::Prefab& nativeAdsPrefab) {
  InstallZlk(c);
  InstallMediation(c);
  InstallCrosspromo(c, nativeAdsPrefab);
  InstallNativePlugins(c);
  InstallSocial(c);
}

}  // namespace ZLK::ZlkInstaller
