// The ad SDK's own view follows what the SDK has on the screen, frame by frame: a card for a
// full-screen ad (with the seconds left of a rewarded one), a bottom strip for a shown banner.
#include "engine/adview/AdPlaceholder.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/sdk/AdSdk.h"

namespace engine::adview {
namespace {

using sdk::AdCallbackThread;
using sdk::AdOutcome;
using sdk::AdSdk;

// The comma expression calls SetMainThread while statics are initialised, before any test runs,
// and the bool exists only to hold that call. The script in SetUp asks for callbacks on the main
// thread, so the dispatcher has to know by then which thread that is.
const bool kMainThreadSet = (MainThreadDispatcher::Instance().SetMainThread(), true);

// Ads, log and screen size are set through static calls, not through the fixture's world, so SetUp
// puts the same script in place again before each test. A test that wants other outcomes sets its
// own script afterwards.
struct ViewFixture : ::testing::Test {
  void SetUp() override {
    Log::SetQuiet(true);
    Screen::SetSize(180, 320);
    AdPlaceholder::Install(world);
    // Full-screen ads stay up for a scripted time; callbacks on the main thread keep the test single-threaded.
    AdSdk::SetScript(0, {{"*", "Rewarded", "*", AdOutcome::Fill, 5, AdCallbackThread::Main},
                         {"*", "Interstitial", "*", AdOutcome::Fill, 2, AdCallbackThread::Main},
                         {"*", "*", "*", AdOutcome::Fill, 0, AdCallbackThread::Main}});
  }
  void TearDown() override { Log::SetQuiet(false); }
  // Runs whole frames of 1/60 s with no real waiting. Adding 0.5 before the cast rounds to the
  // nearest frame, so a product just under 120 still gives 120 steps.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(1.0 / 60);
  }
  // Null until the view has been made, so a test has to show an ad before it dereferences the
  // result.
  Camera* ViewCamera() {
    GameObject* go = world.Find("AdSdkViewCamera");
    return go ? go->GetComponent<Camera>() : nullptr;
  }
  World world;
};

TEST_F(ViewFixture, NothingIsMadeUntilAnAdShows) {
  Seconds(0.5);
  EXPECT_EQ(world.Find("AdSdkView"), nullptr);
  EXPECT_FALSE(AdPlaceholder::Current().card);
  EXPECT_FALSE(AdPlaceholder::Current().strip);
}

// Time here is stepped time. After one frame 4.98 s of the scripted 5 are left, shown as "5"; 120
// frames later 2.98 s are left, shown as "3"; 180 more bring the total to 301 frames, 5.02 s, just
// past the close.
TEST_F(ViewFixture, ARewardedCardNamesTheAdAndCountsDownUntilItCloses) {
  AdSdk::Show("AdMob", "Rewarded", "ca-app-pub-1/rew", nullptr);
  world.Step(1.0 / 60);
  AdPlaceholder::Shown shown = AdPlaceholder::Current();
  ASSERT_TRUE(shown.card);
  EXPECT_EQ(shown.cardLines, (std::vector<std::string>{"AdMob", "Rewarded", "ca-app-pub-1/rew"}));
  EXPECT_EQ(shown.countdown, "5");
  ASSERT_NE(ViewCamera(), nullptr);
  EXPECT_TRUE(ViewCamera()->IsActiveAndEnabled());
  EXPECT_GT(ViewCamera()->depth, 1000) << "over the system dialogs too";

  Seconds(2);
  EXPECT_EQ(AdPlaceholder::Current().countdown, "3");
  Seconds(3);
  EXPECT_FALSE(AdSdk::FullScreenShowing());
  EXPECT_FALSE(AdPlaceholder::Current().card);
  // The camera is looked up again after the card closes, so its object has to stay in the world,
  // switched off and not destroyed.
  EXPECT_FALSE(ViewCamera()->IsActiveAndEnabled()) << "nothing left to draw";
}

// The scene registered here builds nothing, so a card found after the load cannot have come from
// the scene.
TEST_F(ViewFixture, AnInterstitialCardHasNoCountdownAndOutlivesASceneLoad) {
  world.RegisterScene("Other", [] {});
  AdSdk::Show("OrvelAds", "Interstitial", "int-1", nullptr);
  world.LoadScene("Other");
  world.Step(1.0 / 60);
  AdPlaceholder::Shown shown = AdPlaceholder::Current();
  ASSERT_TRUE(shown.card);
  EXPECT_EQ(shown.cardLines[1], "Interstitial");
  EXPECT_EQ(shown.countdown, "");
  EXPECT_NE(world.Find("AdSdkCard"), nullptr);
}

TEST_F(ViewFixture, ABannerStripFollowsTheBannersShowHideAndShowAgain) {
  AdSdk::Show("AdMob", "Banner", "ban-1", nullptr);
  world.Step(1.0 / 60);
  EXPECT_TRUE(AdPlaceholder::Current().strip);
  // The two escaped bytes are the UTF-8 middle dot. The space after them also ends the hex escape,
  // which would otherwise take in any hex digits that follow.
  EXPECT_EQ(AdPlaceholder::Current().stripLine, "AdMob \xc2\xb7 ban-1");
  EXPECT_FALSE(AdPlaceholder::Current().card);

  AdSdk::SetBannerShown(false);
  world.Step(1.0 / 60);
  EXPECT_FALSE(AdPlaceholder::Current().strip);
  AdSdk::SetBannerShown(true);
  world.Step(1.0 / 60);
  EXPECT_EQ(AdPlaceholder::Current().stripLine, "AdMob \xc2\xb7 ban-1") << "the last banner comes back";

  AdSdk::Show("IronSource", "Banner", "ban-2", nullptr);
  world.Step(1.0 / 60);
  EXPECT_EQ(AdPlaceholder::Current().stripLine, "IronSource \xc2\xb7 ban-2");
}

// Both kinds of ad are shown under a script that fills nothing, so neither the card nor the strip
// may appear just because Show was called.
TEST_F(ViewFixture, AFailedShowDrawsNothing) {
  AdSdk::SetScript(0, {{"*", "*", "*", AdOutcome::NoFill, 3, AdCallbackThread::Main}});
  AdSdk::Show("AdMob", "Interstitial", "i", nullptr);
  AdSdk::Show("AdMob", "Banner", "b", nullptr);
  world.Step(1.0 / 60);
  EXPECT_FALSE(AdPlaceholder::Current().card);
  EXPECT_FALSE(AdPlaceholder::Current().strip);
}

}  // namespace
}  // namespace engine::adview
