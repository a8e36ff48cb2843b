/*
 * Runs the Yandex adapter and its three kinds of zone against a scripted ad SDK, comparing the
 * app's events, the SDK's calls and the number of SDK ad objects still alive. That last count is
 * what shows when a zone lets go of its ad, which differs between the kinds and between success
 * and failure. Each test loads through a zone, settles the callbacks and then takes the events, so
 * every comparison covers what happened since the one before.
 */
#include <gtest/gtest.h>

#include "ads/adapters/YandexAdapter.h"
#include "tests/ads/AdapterTestKit.h"

namespace ads_test {
namespace {

using namespace ZLK::Mediation::Adapters::Yandex;
using engine::sdk::AdCallbackThread;
using engine::sdk::AdOutcome;
namespace yandex = engine::sdk::yandex;

// Passes neither a data holder nor a consent source to the adapter; the consent call expected
// after Init then carries false.
struct YandexKit : NetworkKit {
  std::unique_ptr<YandexAdapter> adapter = Adapter<YandexAdapter>();
  YandexKit() { adapter->Init(); }
  template <typename Z>
  std::unique_ptr<Z> Make(const std::string& id) {
    auto zone = std::make_unique<Z>(*adapter, ZoneRecord(MediationNetwork::Yandex, id));
    Watch(*zone);
    return zone;
  }
};

TEST(YandexAdapter, InitTellsTheSdkTheConsentAndEmptyIdsOnlyLogInRed) {
  YandexKit kit;
  EXPECT_EQ(kit.SdkLog("call"), Strings{"call set user consent Yandex false"});
  auto banner = kit.Make<YandexBannerZone>("");
  auto interstitial = kit.Make<YandexInterstitialZone>("");
  auto reward = kit.Make<YandexRewardZone>("");
  banner->Load();
  interstitial->Load();
  reward->Load();
  kit.Settle();
  EXPECT_EQ(kit.debug.lines,
            (Strings{"DEBUG_ADS: Adapter initiating: Yandex", "[red] DEBUG_ADS: YandexBanner zone id IsNullOrEmpty",
                     "[red] DEBUG_ADS: YandexInterstitial zone id IsNullOrEmpty",
                     "[red] DEBUG_ADS: YandexReward zone id IsNullOrEmpty"}));
  // An empty id ends the load at the log line: the app gets no failed-load event for it.
  EXPECT_TRUE(kit.Take().empty());
}

TEST(YandexAdapter, ABannerIs320By50HiddenOnLoadAndNoLongerLoadedOnceShown) {
  YandexKit kit;
  auto zone = kit.Make<YandexBannerZone>("b");
  zone->Load();
  kit.Settle();
  EXPECT_EQ(kit.Take(), (Strings{"Loaded Yandex<b> Banner", "OnLoad b"}));
  const Strings calls = kit.SdkLog("call");
  // Entry 0 is the consent call made by Init, so creating the banner is the first thing its load
  // asks of the SDK.
  EXPECT_EQ(calls[1], "call create banner Yandex Banner b 320x50 bottom centre");
  // Without this hide after loading, the banner would be on screen before the app asked for it.
  EXPECT_EQ(calls.back(), "call banner hide Yandex Banner b");
  zone->Show();
  EXPECT_FALSE(zone->IsLoaded());
  // Nothing settles between Show and this check, so the event is reported within the call itself.
  EXPECT_EQ(kit.Take(), Strings{"Showed Yandex<b> Banner"});
  zone->Hide();
  EXPECT_EQ(kit.SdkLog("call").back(), "call banner destroy Yandex Banner b");
  // Show ended the loaded state, but the object lived on until Hide destroyed it.
  EXPECT_EQ(yandex::MobileAds::LiveObjects(), 0);
}

// The interstitial is closed for the app the moment it is on screen; the rewarded ad closes only
// with its reward, and is released when its show fails.
TEST(YandexAdapter, FullScreenShowsReportAsTheirSdkTimelineSays) {
  struct Case {
    AdType type;
    AdOutcome show;
    Strings events;
  } cases[] = {
      {AdType::Interstitial, AdOutcome::Fill, {"Showed Yandex<f> Interstitial", "Closed Yandex<f> Interstitial"}},
      {AdType::Interstitial, AdOutcome::NoFill, {"FailedShowed Yandex<f> Interstitial"}},
      {AdType::Rewarded,
       AdOutcome::Fill,
       {"Showed Yandex<f> Rewarded", "Reward Yandex<f>", "Closed Yandex<f> Rewarded"}},
      {AdType::Rewarded, AdOutcome::NoFill, {"FailedShowed Yandex<f> Rewarded"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ValueName(c.type) + " " + engine::sdk::AdSdk::OutcomeName(c.show));
    YandexKit kit;
    std::unique_ptr<IAdsZone> zone;
    if (c.type == AdType::Interstitial) zone = kit.Make<YandexInterstitialZone>("f");
    else zone = kit.Make<YandexRewardZone>("f");
    zone->Load();
    kit.Settle();
    ASSERT_TRUE(zone->IsLoaded());
    kit.Take();
    // Set after the load has succeeded, so the outcome applies to the show and not to the load.
    engine::sdk::AdSdk::SetScript(0, {{"Yandex", "*", "*", c.show, 0, AdCallbackThread::Worker}});
    if (auto* r = dynamic_cast<IRewardZone*>(zone.get())) r->Show("t");
    if (auto* i = dynamic_cast<IInterstitialZone*>(zone.get())) i->Show("t");
    kit.Settle();
    EXPECT_EQ(kit.Take(), c.events);
    // A failed show uses up the ad as well: the zone has to load again in all four rows.
    EXPECT_FALSE(zone->IsLoaded());
    // Released on screen (interstitial), at the reward or on a failed show (rewarded).
    const bool released = c.type == AdType::Rewarded || c.show == AdOutcome::Fill;
    // Of the four rows, just the interstitial whose show failed keeps its object, which gives 1;
    // the other three give 0.
    EXPECT_EQ(yandex::MobileAds::LiveObjects(), released ? 0 : 1);
  }
}

TEST(YandexAdapter, LoadFailuresKeepTheInterstitialButReleaseTheRewardedAd) {
  YandexKit kit;
  engine::sdk::AdSdk::SetScript(0, {{"Yandex", "*", "*", AdOutcome::Error, 0, AdCallbackThread::Worker}});
  auto interstitial = kit.Make<YandexInterstitialZone>("i");
  auto reward = kit.Make<YandexRewardZone>("r");
  interstitial->Load();
  reward->Load();
  kit.Settle();
  EXPECT_EQ(kit.Take(), (Strings{"FailedLoad Yandex<i> Interstitial scripted error", "OnFailedLoad i",
                                 "FailedLoad Yandex<r> Rewarded scripted error", "OnFailedLoad r"}));
  // Two loads failed and one object is left: the interstitial still holds its own, the rewarded
  // zone has released its.
  EXPECT_EQ(yandex::MobileAds::LiveObjects(), 1);
  interstitial->Load();  // the next load lets the failed one go
  kit.Settle();
  // The second load fails too and leaves a new object in place of the old one. A count of 2 would
  // mean that the first was never released.
  EXPECT_EQ(yandex::MobileAds::LiveObjects(), 1);
}

}  // namespace
}  // namespace ads_test
