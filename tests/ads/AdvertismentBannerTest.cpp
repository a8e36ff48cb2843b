// The banner's pause holders, its rotation (armed once, refreshing every 33 s of game time, frozen
// while paused) and the popups that may hide it.
#include <gtest/gtest.h>

#include "ads/AdvertismentBannerController.h"
#include "ads/AdvertismentBannerPause.h"
#include "engine/core/World.h"
#include "tests/ads/AdsFakes.h"
#include "ui/popups/PopupManager.h"

namespace ads_test {
namespace {

using Advertisment::Additional::AdvertismentBannerController;

// A provider that records what the banner services ask of it.
class RecordingBehavior : public Advertisment::IAdBehavior {
 public:
  bool Initiated() const override { return false; }
  void Init() override {}
  // Only the banner can be available, as long as bannerLoaded is set; full-screen types never are.
  bool IsAvailable(AdType type) const override { return type == AdType::Banner && bannerLoaded; }
  void Show(AdType type, const std::string& tag) override {
    // The quotes make an empty tag visible: a rotation refresh is recorded as "show Banner ''",
    // the exact text Shows() counts.
    calls.push_back("show " + ValueName(type) + " '" + tag + "'");
  }
  void Hide(AdType type) override { calls.push_back("hide " + ValueName(type)); }
  void SetBannerPause(bool status) override { calls.push_back(status ? "pause true" : "pause false"); }
  bool bannerLoaded = true;
  std::vector<std::string> calls;
};

class ContentSwitches : public Common::ContentService::IContentService {
 public:
  ::BuildType BuildType() const override { return buildType; }
  bool IsUnlockAll() const override { return unlockAll; }
  bool AdsEnabled() const override { return adsEnabled; }
  ::BuildType buildType = ::BuildType::Freemium;
  bool unlockAll = false, adsEnabled = true;
};

using Calls = std::vector<std::string>;

TEST(AdvertismentBannerPause, EveryHolderCountsOnceAndTheBannerComesBackWithTheLast) {
  RecordingBehavior behavior;
  AdvertismentBannerPause pause(nullptr, &behavior);
  // Holders are told apart by address; the values of these ints play no part.
  int icon = 0, popup = 0;
  pause.Pause(&icon);
  pause.Pause(&popup);
  pause.Pause(&icon);  // already holding: counted once, told again
  EXPECT_TRUE(pause.Paused());
  pause.Resume(&icon);
  EXPECT_TRUE(pause.Paused()) << "the popup still holds it";
  pause.Resume(&popup);
  EXPECT_FALSE(pause.Paused());
  // Every call that changes or repeats a hold sends the resulting state. The fourth "pause true"
  // is the answer to the icon's Resume, sent while the popup still holds; only the last Resume
  // sends false.
  EXPECT_EQ(behavior.calls, (Calls{"pause true", "pause true", "pause true", "pause true", "pause false"}));

  behavior.calls.clear();
  pause.Resume(&icon);
  int stranger = 0;
  pause.Resume(&stranger);
  EXPECT_TRUE(behavior.calls.empty()) << "a resume without a pause sends nothing";
}

// Both the network name in front of the zone id and the ad type decide: a CrosspromoBackFill
// banner does not hold, and neither does an AdMob interstitial.
TEST(AdvertismentBannerPause, OnlyFullScreenCrosspromoAdsHoldTheBanner) {
  RecordingBehavior behavior;
  AdvertismentBannerPause pause(nullptr, &behavior);
  struct Case {
    const char* id;
    AdType type;
    bool holds;
  } cases[] = {
      {"CrosspromoFeatured<f1>", AdType::Interstitial, true},
      {"CrosspromoBackFill<b1>", AdType::Rewarded, true},
      {"CrosspromoBackFill<b2>", AdType::Banner, false},
      {"AdMob<a1>", AdType::Interstitial, false},
      {"IronSource<i1>", AdType::Rewarded, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    behavior.OnShowed.Invoke(c.id, c.type, "tag");
    EXPECT_EQ(pause.Paused(), c.holds);
    // Closed is raised for the ads that took no hold as well, and for those it must send nothing.
    behavior.OnClosed.Invoke(c.id, c.type);
    EXPECT_FALSE(pause.Paused());
  }
  // Two of the five cases hold, each giving one pause and one resume.
  EXPECT_EQ(behavior.calls, (Calls{"pause true", "pause false", "pause true", "pause false"}));
}

TEST(AdvertismentBannerPause, ListedPopupsHoldTheBannerWhileOnTop) {
  engine::World world;
  auto* popups = world.CreateGameObject("Popups")->AddComponent<PopupManager>();
  RecordingBehavior behavior;
  {
    SCOPED_TRACE("the app's empty list");
    AdvertismentBannerPause pause(popups, &behavior);
    popups->OnPopupShow.Invoke(PopupId::Settings);
    EXPECT_FALSE(pause.Paused());
    EXPECT_TRUE(behavior.calls.empty());
    // The popup manager's own address is the key under which popup holds are kept, so a hold taken
    // by hand with it is the one that OnPopupClose releases, although Settings is not listed here.
    pause.Pause(popups);  // a hold of the popup manager's, however it came
    popups->OnPopupClose.Invoke(PopupId::Settings);
    EXPECT_FALSE(pause.Paused()) << "closing a popup still lets go of the popup manager's hold";
  }
  // Drops the pause and resume sent by the block above, so the final check sees the listed popup's
  // calls alone.
  behavior.calls.clear();
  {
    SCOPED_TRACE("a listed popup");
    AdvertismentBannerPause pause(popups, &behavior, {PopupId::Settings});
    popups->OnPopupShow.Invoke(PopupId::Language);
    EXPECT_FALSE(pause.Paused());
    popups->OnPopupShow.Invoke(PopupId::Settings);
    EXPECT_TRUE(pause.Paused());
    // The events are raised by hand and the manager never opens a popup, so after this hide it has
    // none on top and the hold ends.
    popups->OnPopupHide.Invoke(PopupId::Settings);
    EXPECT_FALSE(pause.Paused()) << "no popup is open any more";
  }
  EXPECT_EQ(behavior.calls, (Calls{"pause true", "pause false"}));
}

// Initialises the controller and then clears the log, so each test sees only the lines it caused.
struct RotationFixture {
  RotationFixture() {
    controller.Initialize();
    debug.lines.clear();
  }
  void Tick(int frames, float dt = 0.5f) {
    // The controller reads this through its delta callback on each tick; 65 ticks of 0.5 make 32.5
    // s.
    delta = dt;
    for (int i = 0; i < frames; ++i) controller.Tick();
  }
  int Shows() const {
    int n = 0;
    for (const auto& c : behavior.calls) n += c == "show Banner ''" ? 1 : 0;
    return n;
  }
  FakeDebug debug;
  ContentSwitches content;
  RecordingBehavior behavior;
  float delta = 0.5f;
  // Declared last because it takes the addresses of the members above, and its callback captures
  // `this`. For the same reason a fixture must not be copied or moved.
  AdvertismentBannerController controller{&debug, &content, &behavior, nullptr, [this] { return delta; }};
};

TEST(AdvertismentBannerController, TheRotationRefreshesAtOnceThenEvery33SecondsAndAPauseFreezesIt) {
  RotationFixture f;
  f.controller.Show();
  ASSERT_TRUE(f.controller.RotationEnabled());
  EXPECT_FLOAT_EQ(f.controller.Timer(), 33);
  f.Tick(1);
  EXPECT_EQ(f.Shows(), 1) << "the timer starts full: the first tick refreshes";
  EXPECT_FLOAT_EQ(f.controller.Timer(), 0);

  // Half a second is exact in binary floating point, so the sum has no rounding and stops one tick
  // short of 33.
  f.Tick(65);  // 32.5 s
  EXPECT_EQ(f.Shows(), 1);
  int holder = 0;
  f.controller.BannerPause().Pause(&holder);
  // These 50 s would be enough for a refresh if the pause did not stop the timer.
  f.Tick(100);
  EXPECT_EQ(f.Shows(), 1) << "no refresh while held";
  EXPECT_FLOAT_EQ(f.controller.Timer(), 32.5f) << "and the timer stands still";
  f.controller.BannerPause().Resume(&holder);
  // 32.5 + 0.5 reaches 33, so the refresh is due at exactly 33 and not only beyond it.
  f.Tick(1);
  EXPECT_EQ(f.Shows(), 2) << "33 s of unpaused time";

  f.behavior.bannerLoaded = false;
  // Another 33 s: the refresh falls due again, but with no banner loaded it turns into a hide.
  f.Tick(66);
  EXPECT_EQ(f.Shows(), 2);
  EXPECT_EQ(f.behavior.calls.back(), "hide Banner") << "nothing loaded: the shown banner goes";
}

TEST(AdvertismentBannerController, TheRotationIsArmedOnceAndOnlyWhereAdsMayShow) {
  struct Case {
    const char* what;
    ::BuildType buildType;
    bool unlockAll, adsEnabled, arms;
  } cases[] = {
      {"freemium with ads", ::BuildType::Freemium, false, true, true},
      {"premium", ::BuildType::Premium, false, true, false},
      {"everything open", ::BuildType::Freemium, true, true, false},
      {"ads off", ::BuildType::AdsOnly, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RotationFixture f;
    // Set after the fixture has initialised the controller, so the conditions must be read when
    // Show is called.
    f.content.buildType = c.buildType;
    f.content.unlockAll = c.unlockAll;
    f.content.adsEnabled = c.adsEnabled;
    f.controller.SetRotationState(true);
    EXPECT_FALSE(f.controller.RotationEnabled()) << "not armed yet";
    EXPECT_TRUE(f.debug.lines.empty()) << "and nothing logged";
    f.controller.Show();
    // The second call must not arm again: each of the two log lines is expected once, not twice.
    f.controller.Show();
    EXPECT_EQ(f.controller.RotationEnabled(), c.arms);
    EXPECT_EQ(f.debug.Count("[red] DEBUG_ADS: Banner show"), c.arms ? 1 : 0);
    EXPECT_EQ(f.debug.Count("[red] DEBUG_ADS: Banner rotation statred"), c.arms ? 1 : 0);
    // A full timer refreshes on the first tick, so one tick is enough to show whether the rotation
    // really runs.
    f.Tick(1);
    EXPECT_EQ(f.Shows(), c.arms ? 1 : 0);
  }
}

TEST(AdvertismentBannerController, AdsSwitchedOffHideTheBannerAndStopTheRotation) {
  RotationFixture f;
  f.controller.Show();
  // The adsEnabled field stays true; the controller has to react to the event itself.
  f.content.OnAdsDisabled.Invoke();
  EXPECT_FALSE(f.controller.RotationEnabled());
  // No tick has run since Show, so no refresh was recorded and the hide stands alone.
  EXPECT_EQ(f.behavior.calls, (Calls{"hide Banner"}));
  EXPECT_EQ(f.debug.Count("[red] DEBUG_ADS: Banner rotation stoped"), 1);
  // No second Show is needed: the rotation was armed by the first one, and switching it off did
  // not undo that.
  f.controller.AdvertismentInitHandler("Master");
  EXPECT_TRUE(f.controller.RotationEnabled()) << "a provider's start switches it on again";
  f.content.OnUnlockAll.Invoke();
  EXPECT_FALSE(f.controller.RotationEnabled());

  f.controller.Dispose();
  f.behavior.calls.clear();
  // After Dispose the content's events must no longer reach the controller, or a "hide Banner"
  // would be recorded here.
  f.content.OnAdsDisabled.Invoke();
  EXPECT_TRUE(f.behavior.calls.empty());
}

}  // namespace
}  // namespace ads_test
