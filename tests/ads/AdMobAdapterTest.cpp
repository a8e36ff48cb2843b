#include <gtest/gtest.h>

#include "ads/adapters/AdMobAdapter.h"
#include "app/device/DeviceInfo.h"
#include "engine/render/Screen.h"
#include "tests/ads/AdapterTestKit.h"

namespace ads_test {
namespace {

using namespace ZLK::Mediation::Adapters::AdMob;
using engine::sdk::AdCallbackThread;
using engine::sdk::AdOutcome;
using engine::sdk::AdScriptRule;
namespace admob = engine::sdk::admob;

// Adds the AdMob adapter to the common kit. Zones refer to the adapter, so they are declared after
// the kit in each test and go before it.
struct AdMobKit : NetworkKit {
  std::unique_ptr<AdMobAdapter> adapter = Adapter<AdMobAdapter>();
  template <typename Z>
  std::unique_ptr<Z> Make(const std::string& id) {
    // The zone is watched before the caller gets it, so even the events of its first Load are
    // recorded.
    auto zone = std::make_unique<Z>(*adapter, ZoneRecord(MediationNetwork::AdMob, id));
    Watch(*zone);
    return zone;
  }
};

// Gives every AdMob ad the same outcome, answered from a worker thread, so the tests also cover
// the hop back to the main thread. It replaces the script as a whole, which lets a test change the
// outcome between a load and a show.
void Script(AdOutcome outcome) {
  engine::sdk::AdSdk::SetScript(0, {AdScriptRule{"AdMob", "*", "*", outcome, 0, AdCallbackThread::Worker}});
}

TEST(AdMobAdapter, InitSetsThePauseOptionThenStartsTheSdkAndALoadAskedFirstWaitsForIt) {
  AdMobKit kit;
  auto zone = kit.Make<AdMobInterstitialZone>("ai");
  // Load comes before Init on purpose: the request has to be kept, not lost or failed, until the
  // SDK is up.
  zone->Load();
  kit.Settle();
  EXPECT_TRUE(kit.Take().empty()) << "nothing answers before the SDK is started";
  kit.adapter->Init();
  kit.Settle();
  EXPECT_EQ(kit.debug.lines, Strings{"DEBUG_ADS: Adapter initiating: AdMob"});
  // The order is the point: creation and load are already logged ahead of the init, the pause
  // option comes before the init call, and the loaded callback follows the initialized one.
  EXPECT_EQ(kit.SdkLog(),
            (Strings{"call create interstitial AdMob Interstitial ai", "call load AdMob Interstitial ai",
                     "call set ios app pause on background AdMob true", "call init AdMob", "callback initialized AdMob",
                     "callback loaded AdMob Interstitial ai", "zone OnLoad AdMob Interstitial ai"}));
  EXPECT_EQ(kit.Take(), (Strings{"Loaded AdMob<ai> Interstitial", "OnLoad ai"}));
  // The SDK answers on its own threads, yet the zone reports on the main one; together with
  // mainOnly this pins the thread switch.
  EXPECT_EQ(kit.SdkThreads("callback"), (Strings{"sdk-1", "sdk-2"}));
  EXPECT_EQ(kit.SdkThreads("zone"), Strings{"main"});
  EXPECT_TRUE(kit.mainOnly);
}

// Every zone type against each load outcome: the app-level event first, then the zone's; the
// network's error text carried along; a silent network leaves the zone loading (the waterfall's
// timeout gives up on it).
TEST(AdMobAdapter, LoadOutcomesReachTheAppBeforeTheZone) {
  struct Case {
    AdOutcome outcome;
    const char* error;  // none: no failure
    bool loaded, loading;
  } cases[] = {
      {AdOutcome::Fill, nullptr, true, false},
      {AdOutcome::NoFill, "no fill", false, false},
      {AdOutcome::Error, "scripted error", false, false},
      {AdOutcome::Silent, nullptr, false, true},
  };
  for (const Case& c : cases) {
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) {
      SCOPED_TRACE(engine::sdk::AdSdk::OutcomeName(c.outcome) + std::string(" ") + ValueName(type));
      AdMobKit kit;
      kit.adapter->Init();
      // Set after Init and before Load, so the outcome governs the load under test.
      Script(c.outcome);
      std::unique_ptr<IAdsZone> zone;
      if (type == AdType::Banner) zone = kit.Make<AdMobBannerZone>("z");
      if (type == AdType::Interstitial) zone = kit.Make<AdMobInterstitialZone>("z");
      if (type == AdType::Rewarded) zone = kit.Make<AdMobRewardZone>("z");
      zone->Load();
      // Checked before Settle: the zone must count as loading from the call itself, whatever the
      // network answers later.
      EXPECT_TRUE(zone->IsLoadingInProgress());
      kit.Settle();
      Strings expected;
      // For the silent network neither branch applies, so the expected list stays empty and any
      // event at all fails the test.
      if (c.loaded) expected = {"Loaded AdMob<z> " + ValueName(type), "OnLoad z"};
      if (c.error) expected = {"FailedLoad AdMob<z> " + ValueName(type) + " " + c.error, "OnFailedLoad z"};
      EXPECT_EQ(kit.Take(), expected);
      EXPECT_EQ(zone->IsLoaded(), c.loaded);
      EXPECT_EQ(zone->IsLoadingInProgress(), c.loading);
      EXPECT_TRUE(kit.mainOnly);
      // A failed banner or interstitial is released at once; a rewarded ad stays until the next load.
      const int live = c.loaded || c.loading || type == AdType::Rewarded ? 1 : 0;
      EXPECT_EQ(admob::MobileAds::LiveObjects(), live);
    }
  }
}

// Covers all three zone types without an id: a red log line and nothing else. No SDK call is made,
// not even a create, and no failure event reaches the app.
TEST(AdMobAdapter, AnEmptyZoneIdOnlyLogsInRed) {
  AdMobKit kit;
  auto banner = kit.Make<AdMobBannerZone>("");
  auto interstitial = kit.Make<AdMobInterstitialZone>("");
  auto reward = kit.Make<AdMobRewardZone>("");
  banner->Load();
  interstitial->Load();
  reward->Load();
  kit.Settle();
  EXPECT_EQ(kit.debug.lines, (Strings{"[red] DEBUG_ADS: AdMobBanner zone id IsNullOrEmpty",
                                      "[red] DEBUG_ADS: AdMobIntestitial zone id IsNullOrEmpty",
                                      "[red] DEBUG_ADS: AdMobReward zone id IsNullOrEmpty"}));
  EXPECT_TRUE(kit.Take().empty());
  EXPECT_TRUE(kit.SdkLog().empty());
  EXPECT_FALSE(banner->IsLoadingInProgress());
}

TEST(AdMobAdapter, TheBannerSizeFollowsTheDeviceType) {
  // The first screen measures about 5.2 inches across its diagonal (2203 pixels at 420 dpi), the
  // second about 9.7 (2560 at 264); the phone-sized one gets the 320x50 banner, the tablet-sized
  // one the 728x90.
  struct Case {
    int width, height;
    float dpi;
    admob::AdSize size;
    const char* detail;
  } cases[] = {{1080, 1920, 420, admob::AdSize::Banner, "320x50 bottom"},
               {1536, 2048, 264, admob::AdSize::Leaderboard, "728x90 bottom"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    // The screen comes first, so that the device info and the zone built below already find this
    // case's size and density.
    engine::Screen::SetSize(c.width, c.height);
    engine::Screen::SetDpi(c.dpi);
    Common::DeviceInfo info;
    AdMobKit kit;
    auto zone = kit.Make<AdMobBannerZone>("b");
    EXPECT_EQ(zone->BannerSize(), c.size);
    zone->Load();
    kit.Settle();
    EXPECT_EQ(kit.SdkLog("call").front(), std::string("call create banner view AdMob Banner b ") + c.detail);
    const auto pixels = kit.adapter->GetBannerSize(c.size);
    EXPECT_EQ(pixels, c.size == admob::AdSize::Leaderboard ? std::make_pair(728, 90) : std::make_pair(320, 50));
  }
}

// The SDK shows a banner as it loads; the zone hides it until Show, and a shown banner no longer
// counts as loaded, so a replacement loads while it stays on screen.
TEST(AdMobAdapter, ALoadedBannerStaysHiddenUntilShownAndAShownOneIsNoLongerLoaded) {
  AdMobKit kit;
  kit.adapter->Init();
  auto zone = kit.Make<AdMobBannerZone>("b");
  zone->Load();
  kit.Settle();
  ASSERT_TRUE(zone->IsLoaded());
  const Strings afterLoad = kit.SdkLog();
  ASSERT_GE(afterLoad.size(), 4u);
  // Compares just the end of the log, after creation and init. The hide stands before the zone's
  // OnLoad, so a listener that reacts to the load finds the banner already off the screen.
  EXPECT_EQ(Strings(afterLoad.end() - 4, afterLoad.end()),
            (Strings{"callback loaded AdMob Banner b", "note banner on screen AdMob Banner b shown by the sdk on load",
                     "call banner hide AdMob Banner b", "zone OnLoad AdMob Banner b"}));
  EXPECT_FALSE(engine::sdk::AdSdk::BannerShowing());
  kit.Take();
  zone->Show();
  // Show moves the banner out of the loaded place, which frees that place for the next Load.
  EXPECT_FALSE(zone->IsLoaded());
  EXPECT_TRUE(engine::sdk::AdSdk::BannerShowing());
  EXPECT_EQ(kit.Take(), Strings{"Showed AdMob<b> Banner"});
  zone->Show();  // nothing held: nothing happens
  EXPECT_TRUE(kit.Take().empty());
  zone->Load();
  kit.Settle();
  EXPECT_TRUE(zone->IsLoaded());
  EXPECT_EQ(admob::MobileAds::LiveObjects(), 2) << "the shown banner and its replacement";
  // Pausing takes the shown banner down without destroying it, so it can come back when the pause
  // ends; the loaded replacement stays hidden throughout.
  zone->Pause(true);
  EXPECT_FALSE(engine::sdk::AdSdk::BannerShowing());
  zone->Pause(false);
  EXPECT_TRUE(engine::sdk::AdSdk::BannerShowing());
  zone->Hide();
  EXPECT_EQ(kit.SdkLog("call").back(), "call banner destroy AdMob Banner b");
  EXPECT_EQ(admob::MobileAds::LiveObjects(), 1);
  EXPECT_TRUE(zone->IsLoaded()) << "hiding the shown banner leaves the cached one";
  // Dispose also drops the cached banner that Hide left alone, which brings the live count from 1
  // to 0.
  zone->Dispose();
  EXPECT_FALSE(zone->IsLoaded());
  EXPECT_EQ(admob::MobileAds::LiveObjects(), 0);
}

// What the SDK's own view draws follows the banner views really up: the replacement that loads
// (and so goes up by itself) and is hidden at once does not take the shown banner off the screen.
TEST(AdMobAdapter, AShownBannerStaysOnTheScreenWhileItsReplacementLoadsAndIsHidden) {
  AdMobKit kit;
  kit.adapter->Init();
  auto zone = kit.Make<AdMobBannerZone>("b");
  zone->Load();
  kit.Settle();
  EXPECT_FALSE(engine::sdk::AdSdk::ShownBanner()) << "hidden as it loaded";
  zone->Show();
  zone->Load();
  kit.Settle();
  ASSERT_TRUE(zone->IsLoaded());
  // ShownBanner must hold a value before it is read below, hence ASSERT: a failure stops the test
  // here and not on an empty result.
  ASSERT_TRUE(engine::sdk::AdSdk::ShownBanner());
  EXPECT_EQ(engine::sdk::AdSdk::ShownBanner()->network + " " + engine::sdk::AdSdk::ShownBanner()->placement, "AdMob b");
  zone->Hide();
  EXPECT_FALSE(engine::sdk::AdSdk::ShownBanner()) << "the replacement is loaded, not up";
  // Puts up the replacement that was cached during the first banner's time on screen; no further
  // Load is needed.
  zone->Show();
  EXPECT_TRUE(engine::sdk::AdSdk::ShownBanner());
  zone->Dispose();
  // A Hide after Dispose finds nothing left to take down and must do no harm.
  zone->Hide();
  EXPECT_FALSE(engine::sdk::AdSdk::BannerShowing());
}

TEST(AdMobAdapter, AnInterstitialIsReleasedBeforeItsCloseIsReported) {
  AdMobKit kit;
  kit.adapter->Init();
  auto zone = kit.Make<AdMobInterstitialZone>("i");
  zone->Load();
  kit.Settle();
  ASSERT_TRUE(zone->IsLoaded());
  kit.Take();
  // Both start at the opposite of what is expected, so the checks also fail if the close is never
  // reported.
  int liveAtClose = -1;
  bool loadedAtClose = true;
  // Samples the state inside the close event, since a look after Settle could not tell whether the
  // release came before or after the report. A listener may thus start a new load right from the
  // close.
  kit.behavior.OnClosed.Add([&](std::string, AdType) {
    liveAtClose = admob::MobileAds::LiveObjects();
    loadedAtClose = zone->IsLoaded();
  });
  zone->Show("tag");
  kit.Settle();
  EXPECT_EQ(kit.Take(), (Strings{"Showed AdMob<i> Interstitial", "Closed AdMob<i> Interstitial"}));
  EXPECT_EQ(liveAtClose, 0);
  EXPECT_FALSE(loadedAtClose);
  // The ad was used up by the first show; a second one without a load has to pass without any
  // event.
  zone->Show("again");
  kit.Settle();
  EXPECT_TRUE(kit.Take().empty());
}

TEST(AdMobAdapter, ARewardedShowReportsOpeningRewardAndCloseOrAFailedShow) {
  struct Case {
    AdOutcome showOutcome;
    Strings events;
  } cases[] = {{AdOutcome::Fill, {"Showed AdMob<r> Rewarded", "Reward AdMob<r>", "Closed AdMob<r> Rewarded"}},
               {AdOutcome::NoFill, {"FailedShowed AdMob<r> Rewarded"}}};
  for (const Case& c : cases) {
    AdMobKit kit;
    kit.adapter->Init();
    auto zone = kit.Make<AdMobRewardZone>("r");
    zone->Load();
    kit.Settle();
    ASSERT_TRUE(zone->IsLoaded());
    kit.Take();
    // Swapped in after the load, so the load itself succeeds in both cases and NoFill hits the
    // show alone, which must then report a failed show with neither a reward nor a close.
    Script(c.showOutcome);
    std::string tags;
    // The brackets tell a reward with an empty tag, "[]", from no reward at all, "".
    kit.behavior.OnRewardRecieved.Add([&](std::string, std::string tag) { tags += "[" + tag + "]"; });
    zone->Show("shop");
    kit.Settle();
    EXPECT_EQ(kit.Take(), c.events);
    EXPECT_FALSE(zone->IsLoaded()) << "after a show the SDK reports it not loaded";
    // The zone passes the reward's type; the ad behaviour puts the request's tag in its place.
    EXPECT_EQ(tags, c.showOutcome == AdOutcome::Fill ? "[]" : "");
  }
}

// Each reload lets the previous rewarded object go, detached and destroyed: an answer of the old
// one counts for nothing, and reloading many times holds one SDK object.
TEST(AdMobAdapter, ARewardedReloadDetachesAndReleasesThePreviousAd) {
  AdMobKit kit;
  kit.adapter->Init();
  auto zone = kit.Make<AdMobRewardZone>("r");
  engine::sdk::AdSdk::SetWaitForCallbacks(false);
  // Five loads with no Settle between them, so each one after the first replaces an object whose
  // answer has not been handled yet.
  for (int i = 0; i < 5; ++i) zone->Load();
  kit.Settle();
  // One load event for five requests shows that the answers of the four replaced objects are
  // dropped.
  EXPECT_EQ(kit.Take(), (Strings{"Loaded AdMob<r> Rewarded", "OnLoad r"}));
  EXPECT_EQ(admob::MobileAds::LiveObjects(), 1);
  int destroys = 0;
  for (const auto& line : kit.SdkLog("call")) destroys += line == "call rewarded destroy AdMob Rewarded r";
  // The first load has nothing to replace, so five loads make four destroys and leave the last
  // object alive.
  EXPECT_EQ(destroys, 4);
}

}  // namespace
}  // namespace ads_test
