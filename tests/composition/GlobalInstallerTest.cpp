#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdvertismentBannerController.h"
#include "ads/AdvertismentController.h"
#include "ads/AdvertismentSoundSwitcher.h"
#include "ads/MediationAdBehavior.h"
#include "ads/MediationManualLoader.h"
#include "app/ads/IAdvertismentBannerPause.h"
#include "app/age/COPPA.h"
#include "app/assetbundles/IAssetBundleHolder.h"
#include "app/authors/AuthorsListHolder.h"
#include "app/connectivity/IInternetConnection.h"
#include "app/consent/IAskForConsent.h"
#include "app/graphicplatforms/GraphicPlatformController.h"
#include "app/graphicplatforms/PlatformsAtlasesHolder.h"
#include "app/localization/GoogleSheetsLocalizationController.h"
#include "app/parental/MathParentalControl.h"
#include "app/vantrel/VantrelTeamHolder.h"
#include "composition/GlobalInstaller.h"
#include "content/assetbundles/AssetBundlesHolder.h"
#include "content/crosspromo/views/CrosspromoAdsViewController.h"
#include "content/social/YoutubeController.h"
#include "engine/app/UrlOpener.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlasManager.h"
#include "tests/app/sound/SoundFixture.h"
#include "ui/dialogs/AlertDialogLayer.h"
#include "ui/textinput/MobileTextInput.h"

using sound_test::SoundFixture;

namespace {

class SoundCompositionTest : public SoundFixture {};

// The composition root: sound services resolvable, the music controller only through its
// interfaces and made eagerly, so the first menu load plays music with nothing else asking for it.
TEST_F(SoundCompositionTest, GlobalInstallerBindsTheSoundServices) {
  for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
  engine::di::ContextRunner::Attach([](engine::di::Container& c) { Common::GlobalInstaller::Install(c); });
  world.LoadScene("Logo");
  Frame();
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  ASSERT_NE(app->TryResolve<SoundManager>(), nullptr);
  EXPECT_NE(app->TryResolve<Common::Sounds::SoundSavedSettings>(), nullptr);
  EXPECT_NE(app->TryResolve<Common::Sounds::VoiceManager>(), nullptr);
  EXPECT_NE(app->TryResolve<RightWrongVoices>(), nullptr);
  EXPECT_FALSE(app->HasBinding<BGMusicController>());
  app->Resolve<LevelChanger>().StartLoadLevel(LevelId::MainMenu, false);
  Frame();
  EXPECT_TRUE(app->Resolve<SoundManager>().IsPlayed("melody.start"));
}

// The controller is made with the app context (its first load has saved the language before
// anything asks for it) and is reachable only through its interface.
TEST_F(SoundCompositionTest, GlobalInstallerMakesTheLocalizationControllerEagerly) {
  engine::DeviceLocale::Set("ru_RU");
  for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
  engine::di::ContextRunner::Attach([](engine::di::Container& c) { Common::GlobalInstaller::Install(c); });
  world.LoadScene("Logo");
  Frame();
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  EXPECT_EQ(engine::PrefsStore::Get().GetString(Localization::GoogleSheetsLocalizationController::kSavedLanguageCodeKey,
                                                "<none>"),
            "ru");
  EXPECT_FALSE(app->HasBinding<Localization::GoogleSheetsLocalizationController>());
  ASSERT_NE(app->TryResolve<Localization::ILocalizationController>(), nullptr);
  EXPECT_EQ(app->Resolve<Localization::ILocalizationController>().GetLanguageCode(), "ru");
}

// Text input is one app-wide service: every field gets the same keyboard service, and the
// container's tick pass polls its keyboard each frame.
TEST_F(SoundCompositionTest, GlobalInstallerBindsOneTickedTextInputService) {
  for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
  engine::di::ContextRunner::Attach([](engine::di::Container& c) { Common::GlobalInstaller::Install(c); });
  world.LoadScene("Logo");
  Frame();
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  auto* service = app->TryResolve<Common::Ui::ITextInput>();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service, app->TryResolve<Common::Ui::MobileTextInput>());
  auto ticked = app->ResolveAll<engine::di::ITickable>();
  EXPECT_NE(std::find(ticked.begin(), ticked.end(), static_cast<engine::di::ITickable*>(service)), ticked.end());
}

// One gate for every caller: the math gate, reached as the interface and as itself, asking through
// the popup; no cross-promotion presenter is bound in this build.
TEST_F(SoundCompositionTest, GlobalInstallerBindsTheMathGateWithThePopupPresenter) {
  for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
  engine::di::ContextRunner::Attach([](engine::di::Container& c) { Common::GlobalInstaller::Install(c); });
  world.LoadScene("Logo");
  Frame();
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  auto* gate = app->TryResolve<ParentalControl::IParentalControl>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate, app->TryResolve<ParentalControl::MathParentalControl>());
  EXPECT_EQ(gate, app->TryResolve<ParentalControl::AbstractParentalControl>());
  EXPECT_NE(app->TryResolve<ParentalControl::IParentalControlShowMode>(
                ParentalControl::ShowModeId(ParentalControl::ParentalControlShowMode::Popup)),
            nullptr);
  // The framework's mode asks on the cross-promotion canvas.
  EXPECT_TRUE(app->HasBinding<ParentalControl::IParentalControlShowMode>(
      ParentalControl::ShowModeId(ParentalControl::ParentalControlShowMode::Zlk)));
}

// The cross-promotion views come from their canvas template: the ads reach them through their
// interface, the back-key controller under "CrosspromoAdView", and the channel link is bound.
TEST_F(SoundCompositionTest, GlobalInstallerBindsTheCrosspromoViewsAsTheirInterfaceAndTheBackKeyListener) {
  for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
  engine::di::ContextRunner::Attach([](engine::di::Container& c) { Common::GlobalInstaller::Install(c); });
  world.LoadScene("Logo");
  Frame();
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  auto* views = app->TryResolve<ZLK::Crosspromo::AdsView::CrosspromoAdsViewController>();
  ASSERT_NE(views, nullptr);
  EXPECT_EQ(app->TryResolve<ZLK::Crosspromo::AdsView::ICrosspromoAdsViewController>(),
            static_cast<ZLK::Crosspromo::AdsView::ICrosspromoAdsViewController*>(views));
  EXPECT_EQ(app->TryResolve<IBackButtonListiner>(BackButtonController::CrosspromoAdViewId),
            static_cast<IBackButtonListiner*>(views));
  EXPECT_FALSE(views->ActivateForBackButton());
  EXPECT_NE(app->TryResolve<ZLK::Social::Youtube::YoutubeController>(), nullptr);
}

// What leaves the app goes through the bound services: offline, the connectivity check shows its
// one-button alert through the system dialogs, and the URL opener records what it opens.
TEST_F(SoundCompositionTest, GlobalInstallerBindsTheDialogsTheConnectivityCheckAndTheUrlOpener) {
  engine::NetworkReachability::SetForced(false);
  for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
  engine::di::ContextRunner::Attach([](engine::di::Container& c) { Common::GlobalInstaller::Install(c); });
  world.LoadScene("Logo");
  Frame();
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  auto* connection = app->TryResolve<Common::Connectivity::IInternetConnection>();
  ASSERT_NE(connection, nullptr);
  int closes = 0;
  bool failed = false;
  connection->CheckConnection(
      {}, [&failed] { failed = true; }, LostInternetMessage::transition);
  connection->ShowLostInternetMessage(LostInternetMessage::transition, [&closes] { ++closes; });
  EXPECT_TRUE(failed);
  auto* layer = Common::Dialogs::AlertDialogLayer::Get();
  ASSERT_TRUE(layer->IsShowing());
  ASSERT_EQ(layer->Current()->actions.size(), 1u);
  EXPECT_EQ(layer->Current()->actions[0].label, "OK");
  EXPECT_EQ(layer->Waiting(), 1u);
  layer->Dismiss();  // the check's own alert: no callback
  layer->Dismiss();
  EXPECT_EQ(closes, 1);

  auto* opener = app->TryResolve<engine::IUrlOpener>();
  ASSERT_NE(dynamic_cast<engine::UrlOpener*>(opener), nullptr);
  EXPECT_TRUE(opener->Open("https://vantrel.example/privacy"));
  EXPECT_EQ(ReadRaw(engine::DataFolder::Path() / engine::UrlOpener::kLogFileName), "https://vantrel.example/privacy\n");
}

// The stored age, the team data (read in the initialise pass, so the support address is the
// team's), the credits list (read when first asked) and the consent answer of a build without
// ads: "no", already known.
TEST_F(SoundCompositionTest, GlobalInstallerBindsTheAgeTeamAndConsentServices) {
  WriteRaw(
      res_ / "Vantrel.json",
      R"({"Teams": [{"Tag": "kids", "Applications": [{"Tag": "app", "BundleIds": ["com.vantrel.toddlepaint"]}]}]})");
  for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
  engine::di::ContextRunner::Attach([](engine::di::Container& c) { Common::GlobalInstaller::Install(c); });
  world.LoadScene("Logo");
  Frame();
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  ASSERT_NE(app->TryResolve<COPPA>(), nullptr);
  EXPECT_TRUE(app->Resolve<COPPA>().IsUnderAge());
  auto* team = app->TryResolve<Common::Vantrel::VantrelTeamHolder>();
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->GetSupportEmail(), "support-kids@vantrel.example");
  auto* authors = app->TryResolve<Common::AuthorsList::AuthorsListHolder>();
  ASSERT_NE(authors, nullptr);
  WriteRaw(res_ / "Configs" / "AutorsList.json",
           R"([{"CategoryName": "Team", "Posts": [{"PostName": "Code", "Members": ["Ann"]}]}])");
  ASSERT_EQ(authors->GetAuthorsList().size(), 1u);
  EXPECT_EQ(&app->Resolve<Common::AuthorsList::AuthorsListHolder>(), authors) << "one list for the app";
  auto* consent = app->TryResolve<Advertisment::IAskForConsent>();
  ASSERT_NE(consent, nullptr);
  EXPECT_TRUE(consent->ConsentExists());
  EXPECT_FALSE(consent->ConsentResult());
  EXPECT_FALSE(engine::PlayerSettings::engineAnalyticsEnabled());
}

// The ads services around the facade: the banner rotation (never armed) with its pause, which the
// big cross-promotion icon resolves, the sound switch, which a full-screen ad reaches through the
// facade a frame after its show, and the manual loader.
TEST_F(SoundCompositionTest, GlobalInstallerBindsTheBannerRotationItsPauseTheSoundSwitchAndTheManualLoader) {
  engine::MainThreadDispatcher::Instance().SetMainThread();
  for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
  engine::di::ContextRunner::Attach([](engine::di::Container& c) { Common::GlobalInstaller::Install(c); });
  world.LoadScene("Logo");
  Frame();
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  auto* banner = app->TryResolve<Advertisment::Additional::AdvertismentBannerController>();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->RotationEnabled());
  auto* pause = app->TryResolve<Advertisment::IAdvertismentBannerPause>();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause, &banner->BannerPause());
  EXPECT_NE(app->TryResolve<ZLK::Mediation::MediationManualLoader>(), nullptr);
  ASSERT_NE(app->TryResolve<Advertisment::Additional::AdvertismentSoundSwitcher>(), nullptr);

  auto& provider = app->Resolve<ZLK::Mediation::MediationAdBehavior>();
  provider.Showed("AdMob<i1>", Advertisment::AdType::Interstitial);
  Frame();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
  provider.Closed("AdMob<i1>", Advertisment::AdType::Interstitial);
  Frame();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

// The art set is chosen with the app context, before the first scene; the asset bundles stay
// dormant: nothing installs them, so no service offers bundled assets.
TEST_F(SoundCompositionTest, GlobalInstallerChoosesTheArtSetAndLeavesTheAssetBundlesOut) {
  engine::Screen::SetSize(1599, 899);
  bool chosenBeforeTheScene = false;
  for (LevelId id : kAllLevels)
    world.RegisterScene(LevelName(id),
                        [&] { chosenBeforeTheScene = engine::SpriteAtlasManager::CurrentPlatform() == "1x"; });
  engine::di::ContextRunner::Attach([](engine::di::Container& c) { Common::GlobalInstaller::Install(c); });
  world.LoadScene("Logo");
  Frame();
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  auto* controller = app->TryResolve<GraphicPlatforms::GraphicPlatformController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GraphicPlatform(), GraphicPlatforms::GraphicPlatform::x1);
  EXPECT_TRUE(chosenBeforeTheScene);
  EXPECT_EQ(engine::PrefsStore::Get().GetInt(GraphicPlatforms::GraphicPlatformController::GraphicPlatformPrefs, -1), 0);
  EXPECT_NE(app->TryResolve<GraphicPlatforms::PlatformsAtlasesHolder>(), nullptr);
  EXPECT_FALSE(app->HasBinding<Common::AssetBundles::IAssetBundleHolder>());
  EXPECT_FALSE(app->HasBinding<Zlk::AssetBundles::AssetBundlesHolder>());
  EXPECT_FALSE(app->HasBinding<Zlk::AssetBundles::AssetBundlesLoader>());
  EXPECT_FALSE(app->HasBinding<Zlk::AssetBundles::AssetBundlesFactory>());
}

}  // namespace
