/*
 * Puts the ads services into the dependency container. The first namespace binds the app-facing
 * facade, the banner rotation, its pause and the sound switch; the second binds the mediation
 * side, whose ad behaviour is the IAdBehavior that the facade and the banner code resolve. The
 * factories fetch their dependencies when an object is built, so the two halves meet through the
 * container and not through direct calls. Most lookups use TryResolve, which leaves a null pointer
 * for a service nobody bound, and the built objects have to cope with that.
 */
#include "ads/AdsInstallers.h"

#include "ads/AdvertismentBannerController.h"
#include "ads/AdvertismentController.h"
#include "ads/AdvertismentSoundSwitcher.h"
#include "ads/CrosspromoZones.h"
#include "ads/MediationAdBehavior.h"
#include "ads/MediationController.h"
#include "ads/MediationManualLoader.h"
#include "ads/ScriptAdRequests.h"
#include "ads/adapters/NetworkAdapters.h"
#include "app/age/COPPA.h"
#include "app/connectivity/IInternetConnection.h"
#include "app/content/IContentService.h"
#include "app/debug/IDebugService.h"
#include "app/scenes/LevelChanger.h"
#include "content/ZlkDataHolder.h"
#include "content/crosspromo/CrosspromoController.h"
#include "engine/core/Log.h"
#include "ui/popups/PopupManager.h"

namespace Advertisment::AdvertismentInstaller {

// The facade checks the debug service, the content service and the ad behaviour for null before
// using them. With no content service its ads count as disabled, so an ordinary Show does nothing
// while ShowForced still reaches the provider.
void InstallFacade(engine::di::Container& c) {
  c.BindAs<AdvertismentController, AdvertismentController, IAdvertismentEvents, engine::di::IInitializable,
           engine::di::IDisposable>()
      .FromMethod([](engine::di::Container& c) {
        return std::make_unique<AdvertismentController>(
            c.TryResolve<Common::IDebugService>(), c.TryResolve<Common::ContentService::IContentService>(),
            c.TryResolve<IAdBehavior>(), c.TryResolve<IAskForConsent>(), c.TryResolve<COPPA>());
      })
      .NonLazy();
}

namespace {
// The banner pause is its controller's; the container only hands it out.
struct NotOwned {
  // Deliberately empty: the controller's own unique_ptr deletes the pause, and a second delete
  // from the container's pointer would corrupt the heap.
  void operator()(AdvertismentBannerPause*) const {}
};
}  // namespace

// The rotation and the sound switch do their work from ticks and events, so nothing has to ask for
// them by type; NonLazy gets them built anyway.
void InstallBannerAndSound(engine::di::Container& c) {
  using Additional::AdvertismentBannerController;
  using Additional::AdvertismentSoundSwitcher;
  c.BindAs<AdvertismentBannerController, AdvertismentBannerController, engine::di::IInitializable,
           engine::di::IDisposable, engine::di::ITickable>()
      .FromMethod([](engine::di::Container& c) {
        return std::make_unique<AdvertismentBannerController>(
            c.TryResolve<Common::IDebugService>(), c.TryResolve<Common::ContentService::IContentService>(),
            c.TryResolve<IAdBehavior>(), c.TryResolve<PopupManager>());
      })
      .NonLazy();
  c.BindAs<AdvertismentBannerPause, AdvertismentBannerPause, IAdvertismentBannerPause>().FromMethod(
      [](engine::di::Container& c) {
        // Resolve is used here because the result is dereferenced at once and there is no pause
        // without its controller. BannerPause() creates the pause on demand, so this works even
        // before the controller's Initialize has run. The pointer is valid only as long as the
        // controller lives.
        return std::unique_ptr<AdvertismentBannerPause, NotOwned>(
            &c.Resolve<AdvertismentBannerController>().BannerPause());
      });
  c.BindAs<AdvertismentSoundSwitcher, AdvertismentSoundSwitcher, engine::di::IInitializable, engine::di::IDisposable>()
      .FromMethod([](engine::di::Container& c) {
        // The switch listens to the facade bound by InstallFacade, not to the provider, and so
        // receives events already moved to the main thread.
        return std::make_unique<AdvertismentSoundSwitcher>(c.TryResolve<Common::IDebugService>(),
                                                           c.TryResolve<AdvertismentController>());
      })
      .NonLazy();
}

}  // namespace Advertisment::AdvertismentInstaller

namespace ZLK::Mediation::MediationInstaller {

// The network adapters are registered straight away, during installation, so they are in place
// before a factory below can build the controller.
void Install(engine::di::Container& c) {
  Adapters::RegisterNetworkAdapters();
  c.BindAs<MediationAdBehavior, MediationAdBehavior, Advertisment::IAdBehavior>().NonLazy();
  c.BindAs<MediationController, MediationController, engine::di::IInitializable, engine::di::ITickable,
           engine::di::IDisposable>()
      .FromMethod([](engine::di::Container& c) {
        // Collects what the controller needs in one struct.
        MediationController::Services s;
        s.coppa = c.TryResolve<COPPA>();
        s.debugService = c.TryResolve<Common::IDebugService>();
        s.contentService = c.TryResolve<Common::ContentService::IContentService>();
        s.internetConnection = c.TryResolve<Common::Connectivity::IInternetConnection>();
        s.zlkDataHolder = c.TryResolve<ZlkDataHolder>();
        s.levelChanger = c.TryResolve<LevelChanger>();
        s.mediationAdBehavior = c.TryResolve<MediationAdBehavior>();
        s.askForConsent = c.TryResolve<Advertisment::IAskForConsent>();
        if (!s.zlkDataHolder) engine::Log::Warning("mediation: no content data holder is bound; no ads are cached");
        // Needs the cross-promotion controller out of the container, so it cannot sit beside the
        // adapter registration above; it runs here, just ahead of the mediation controller's
        // construction.
        Adapters::Crosspromo::RegisterClasses(c.TryResolve<ZLK::Crosspromo::CrosspromoController>());
        auto controller = std::make_unique<MediationController>(std::move(s));
        // The two objects refer to each other: the controller gets the behaviour through its
        // services, and the behaviour gets the controller here, once it exists. The raw pointer
        // stays good after the return, because moving a unique_ptr does not move the object it
        // owns. The behaviour is looked up again since the struct has been moved from.
        if (auto* behavior = c.TryResolve<MediationAdBehavior>()) behavior->SetController(controller.get());
        return controller;
      })
      .NonLazy();
  c.BindAs<MediationManualLoader, MediationManualLoader, engine::di::IInitializable>().FromMethod(
      [](engine::di::Container& c) {
        return std::make_unique<MediationManualLoader>(c.TryResolve<MediationController>(),
                                                       c.TryResolve<AdvertismentController>());
      });
  // A headless script's show-ad reaches the ad behaviour through it.
  c.BindAs<Advertisment::ScriptAdRequests, Advertisment::ScriptAdRequests, engine::di::IInitializable,
           engine::di::IDisposable>()
      .FromMethod([](engine::di::Container& c) {
        return std::make_unique<Advertisment::ScriptAdRequests>(c.TryResolve<Advertisment::IAdBehavior>());
      })
      .NonLazy();
}

}  // namespace ZLK::Mediation::MediationInstaller
