#include "composition/GlobalInstaller.h"

#include "ads/AdsInstallers.h"
#include "analytics/core/FirebaseService.h"
#include "analytics/events/AnalyticsInstaller.h"
#include "analytics/feedback/FeedbackInstallers.h"
#include "analytics/push/LocalPushNotificationInstaller.h"
#include "analytics/push/PushController.h"
#include "app/age/COPPA.h"
#include "app/authors/AuthorsListHolder.h"
#include "app/connectivity/InternetConnection.h"
#include "app/connectivity/InternetConnectionInstaller.h"
#include "app/consent/DataPrivacyOptInFlow.h"
#include "app/consent/WithOutConsent.h"
#include "app/content/ContentServiceInstaller.h"
#include "app/debug/DebugService.h"
#include "app/device/DeviceInfo.h"
#include "app/files/SavesService.h"
#include "app/graphicplatforms/GraphicPlatformController.h"
#include "app/graphicplatforms/PlatformsAtlasesHolder.h"
#include "app/localization/GoogleSheetsLocalizationController.h"
#include "app/localization/LocalizationInstaller.h"
#include "app/parental/MathParentalControl.h"
#include "app/prefabs/PrefabsContainer.h"
#include "app/scenes/LevelChanger.h"
#include "app/session/AppTimeCounterService.h"
#include "app/session/SessionService.h"
#include "app/sound/BGMusicController.h"
#include "app/sound/RightWrongVoices.h"
#include "app/sound/SoundInstaller.h"
#include "app/vantrel/VantrelTeamHolder.h"
#include "content/ZlkInstaller.h"
#include "content/crosspromo/views/CrosspromoAdsCanvas.h"
#include "debug/DebugInstaller.h"
#include "debug/mediation/MediationTestSuiteInstaller.h"
#include "engine/app/UrlOpener.h"
#include "engine/platform/PlayerSettings.h"
#include "ui/dialogs/AndroidSystemDialogService.h"
#include "ui/parental/ParentalControlInstaller.h"
#include "ui/popups/PopupManager.h"
#include "ui/textinput/MobileTextInput.h"

namespace Common::GlobalInstaller {
namespace {

using engine::di::Container;

void InstallCommonServices(Container& c) {
  c.BindAs<Dialogs::AndroidSystemDialogService, Dialogs::ISystemDialogService>();
  c.BindAs<engine::UrlOpener, engine::IUrlOpener>();
  c.BindInterfacesAndSelfTo<DebugService>().NonLazy();
  c.BindInterfacesAndSelfTo<Vantrel::VantrelTeamHolder>();
  // The art set, chosen before any scene asks for a picture's atlas.
  c.Bind<GraphicPlatforms::PlatformsAtlasesHolder>().NonLazy();
  c.BindInterfacesAndSelfTo<GraphicPlatforms::GraphicPlatformController>().NonLazy();
  engine::PlayerSettings::SetTargetFrameRate(60);
  engine::PlayerSettings::SetSleepTimeout(engine::PlayerSettings::kNeverSleep);
  DataPrivacyOptInFlow::DisableAnalyticsCompletely();
  c.Bind<COPPA>();
  c.Bind<AuthorsList::AuthorsListHolder>();
  c.BindInterfacesAndSelfTo<DeviceInfo>();
  c.BindInterfacesAndSelfTo<Ui::MobileTextInput>();
  c.BindAs<AppTimeCounterService, AppTimeCounterService, engine::di::IInitializable>().FromNewComponentOnNewGameObject(
      "AppTimeCounterService");
  InternetConnectionInstaller::Install<Connectivity::InternetConnection>(c);
}

void InstallPopups(Container& c, const engine::Prefab& popupsCamera) {
  if (popupsCamera.IsSet()) c.Bind<PopupManager>().FromComponentInNewPrefab(popupsCamera).NonLazy();
}

// The ads facade with its consent provider (the answer the start-up windows read is already the
// final one), then the mediation that keeps ads loaded; no screen of the game asks for an ad.
void InstallAdvertisment(Container& c) {
  Advertisment::AdvertismentInstaller::Install<Advertisment::WithOutConsent>(c);
  ZLK::Mediation::MediationInstaller::Install(c);
  ZLK::Mediation::TestSuite::MediationTestSuiteInstaller::Install(c);
}

// The come-back reminders and the push gate, then the rate and feedback services and the rate gate.
void InstallEngagement(Container& c) {
  PushNotifications::LocalPushNotificationInstaller::Install<PushNotifications::PushController,
                                                             PushNotifications::LocalPushRequestChecker>(c);
  Feedback::FeedbackInstaller::Install<Feedback::FeedbackController, Feedback::LocalFeedbackRequestChecker>(c);
  Feedback::RateInstaller::Install(c, false);
}

void InstallSessionAndSaves(Container& c) {
  // Both are asked through the container when they are called, after every binding is made.
  c.BindAs<SessionService, SessionService, engine::di::IInitializable>().FromNew([&c] {
    auto* rate = c.TryResolve<Feedback::RateController>();
    return rate && rate->GetOpenedWithRateByPush();
  });
  c.BindAs<Architecture::SavesService, Architecture::SavesService, engine::di::IInitializable>().FromNew(
      [&c](const std::string& cycle) {
        if (auto* properties = c.TryResolve<Analytics::IAnalyticsUserProperties>())
          properties->SetPropertyValue(Analytics::AnalyticsUserPropertyId::CycleNumber, cycle);
      });
}

void InstallGameplay(Container& c) {
  c.Bind<PrefabsContainer>().FromMethod([](Container&) {
    return std::make_unique<PrefabsContainer>(PrefabsContainer::Load(PrefabsContainer::kResourcePath));
  });
  c.Bind<RightWrongVoices>();
  c.BindInterfacesTo<BGMusicController>().NonLazy();
}

}  // namespace

void Install(Container& c, const Templates& templates) {
  InstallCommonServices(c);
  LevelChangerInstaller::Install<LoadscreenManager>(c, templates.loadscreen);
  InstallPopups(c, templates.popupsCamera);
  SoundInstaller::Install(c);
  LocalizationInstaller::Install<Localization::GoogleSheetsLocalizationController>(
      c, Localization::GoogleSheetsLocalizationController::LanguagePropertySetter([&c](const std::string& code) {
        if (auto* properties = c.TryResolve<Analytics::IAnalyticsUserProperties>())
          properties->SetPropertyValue(Analytics::AnalyticsUserPropertyId::Language, code);
      }));
  ContentService::ContentServiceInstaller::Install(c);
  InstallEngagement(c);
  InstallSessionAndSaves(c);
  Analytics::AnalyticsInstaller::Install<Analytics::FirebaseService>(c);
  // After analytics: services go in binding order, and the ads counters let go of the facade's
  // events when they go, so the facade must still be there then.
  InstallAdvertisment(c);
  ParentalControl::ParentalControlInstaller::Install<ParentalControl::MathParentalControl>(c);
  // Built with no template of its own: the panel's built-in one; it initialises before all others.
  Debug::DebugInstaller::Install(c);
  InstallGameplay(c);
  // Last: the content framework's start-up chain reads the services above.
  ZLK::ZlkInstaller::Install(c, ZLK::Crosspromo::AdsView::CrosspromoAdsCanvasPrefab());
}

}  // namespace Common::GlobalInstaller
