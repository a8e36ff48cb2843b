#include "content/ZlkInstaller.h"

#include "app/ios/IadPluginHelper.h"
#include "app/ios/IosAdsService.h"
#include "content/ZlkController.h"
#include "content/ZlkDataHolder.h"
#include "content/ZlkLoadersFactory.h"
#include "content/crosspromo/CrosspromoController.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "content/loader/ZlkWebLoader.h"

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

// The cross-promotion load manager and controller (its big icon with it). The ad views (from
// `nativeAdsPrefab`, also the back-key listener "CrosspromoAdView") and the framework's parental
// gate are bound here when they are built.
void InstallCrosspromo(Container& c, const engine::Prefab&) {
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

// The channel link's controller is bound here when it is built.
void InstallSocial(Container&) {}

}  // namespace

void Install(Container& c, const engine::Prefab& nativeAdsPrefab) {
  InstallZlk(c);
  InstallMediation(c);
  InstallCrosspromo(c, nativeAdsPrefab);
  InstallNativePlugins(c);
  InstallSocial(c);
}

}  // namespace ZLK::ZlkInstaller
