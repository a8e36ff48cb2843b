#include <gtest/gtest.h>

#include <thread>

#include "ads/AdvertismentController.h"
#include "ads/MediationAdBehavior.h"
#include "ads/MediationController.h"
#include "app/age/COPPA.h"
#include "content/ZlkDataHolder.h"
#include "tests/ads/AdsFakes.h"
#include "tests/support/LogCapture.h"

namespace ads_test {
namespace {

using Adapters::AdaptersData;
using Adapters::MediationUtils;
using ZLK::Data::MediationZoneData;

TEST(AdaptersData, NineAdaptersAndTwentySevenZoneRowsResolvingOnlyRegisteredClasses) {
  ASSERT_EQ(AdaptersData::AdaptersDictionary().size(), 9u);
  EXPECT_EQ(AdaptersData::AdaptersDictionary()[3].second, "ZLK.Mediation.Adapters.AdMob.AdMobAdapter");
  // Besides the size, three rows are pinned by index, so moving one of them fails even though the
  // count still fits.
  const auto& rows = AdaptersData::ZonesClassData();
  ASSERT_EQ(rows.size(), 27u);
  EXPECT_EQ(rows[5].ClassName, "ZLK.Mediation.Adapters.Crosspromo.FeaturedRewardZone");
  EXPECT_EQ(rows[15].ClassName, "ZLK.Mediation.Adapters.IronSource.IronSourceBannerZone");
  EXPECT_EQ(rows[26].ClassName, "ZLK.Mediation.Adapters.IronSourceMediation.IronSourceMediationRewardZone");

  RegisterSdkNetwork(MediationNetwork::AdMob);
  // Registered by class name alone, so IronSource gets an interstitial class and nothing else. Row
  // 15 above names a banner class for the same network, yet its lookup below gives nullptr: a row
  // in the table is not enough without a registered factory.
  AdaptersData::RegisterZoneClass(
      "ZLK.Mediation.Adapters.IronSource.IronSourceInterstitialZone",
      [](auto& a, const auto& r) { return std::make_unique<SdkZone>(a, r, AdType::Interstitial); });
  EXPECT_NE(AdaptersData::GetZoneType(MediationNetwork::AdMob, AdType::Banner), nullptr);
  EXPECT_NE(AdaptersData::GetZoneType(MediationNetwork::IronSource, AdType::Interstitial), nullptr);
  EXPECT_EQ(AdaptersData::GetZoneType(MediationNetwork::IronSource, AdType::Banner), nullptr);
  EXPECT_EQ(AdaptersData::GetZoneType(MediationNetwork::Kidoz, AdType::Banner), nullptr);
  // The Unknown network and the Unknown type are answered like an unregistered class, with
  // nullptr, so callers have a single miss to handle.
  EXPECT_EQ(AdaptersData::GetZoneType(MediationNetwork::Unknown, AdType::Banner), nullptr);
  EXPECT_EQ(AdaptersData::GetZoneType(MediationNetwork::AdMob, AdType::Unknown), nullptr);
}

// The screen width is divided by the density before it is compared with 728. For example 1456 /
// 2.0 is 728 and not yet wide, while 1456 / 1.9 is about 766 and takes the secondary id.
TEST(MediationUtils, TheSecondaryIdOnlyForAWideYandexBanner) {
  MediationZoneData yandex;
  yandex.Network = MediationNetwork::Yandex;
  yandex.DefaultZoneId = "narrow";
  yandex.SecondaryZoneId = "wide";
  // Copied from the Yandex record so that it still carries a secondary id; the network alone has
  // to rule it out.
  MediationZoneData admob = yandex;
  admob.Network = MediationNetwork::AdMob;
  MediationZoneData noSecondary = yandex;
  // An empty secondary id counts as none. Without that rule the 4000-wide case would come back
  // with an empty zone id.
  noSecondary.SecondaryZoneId = "";
  struct Case {
    const MediationZoneData* record;
    AdType type;
    float width, density;
    const char* id;
  } cases[] = {
      {&yandex, AdType::Banner, 1456, 2.0f, "narrow"},  // exactly 728 keeps the default
      {&yandex, AdType::Banner, 1456, 1.9f, "wide"},
      {&yandex, AdType::Interstitial, 4000, 1.0f, "narrow"},
      {&yandex, AdType::Rewarded, 4000, 1.0f, "narrow"},
      {&admob, AdType::Banner, 4000, 1.0f, "narrow"},
      {&noSecondary, AdType::Banner, 4000, 1.0f, "narrow"},
      {&yandex, AdType::Banner, 4000, 0.0f, "narrow"},  // no density: the default size
      {&yandex, AdType::Banner, 4000, -1.0f, "narrow"},
  };
  test_support::LogCapture log;
  for (const auto& c : cases)
    EXPECT_EQ(MediationUtils::GetZoneId(*c.record, c.type, c.width, c.density), c.id)
        << ValueName(c.record->Network) << " " << ValueName(c.type) << " " << c.width << "/" << c.density;
  // One line each for the densities 0 and -1; the six cases with a usable density must not log it.
  EXPECT_EQ(log.Count("is no density"), 2);
}

TEST(MediationAdapter, IdsNameTheNetworkAndZone) {
  SdkAdapter adapter(MediationNetwork::AdMob);
  MediationZoneDataProxy zone(MediationNetwork::AdMob, "X");
  EXPECT_EQ(adapter.GetZoneIdString(&zone), "AdMob<X>");
  EXPECT_EQ(adapter.GetZoneIdString(nullptr), "AdMob");
  FakeDebug debug;
  adapter.Attach({&debug});
  engine::sdk::AdSdk::SetScript(0, {});
  adapter.Init();
  // Only the first line is compared: SdkAdapter::Init calls the base Init, which logs this, before
  // it touches the SDK.
  EXPECT_EQ(debug.lines.front(), "DEBUG_ADS: Adapter initiating: AdMob");
}

// A load through the SDK core: the adapter's event, then the zone's, both on the main thread.
TEST(MediationZone, ReportsThroughItsAdapterFirstThenItself) {
  engine::sdk::AdSdk::SetScript(
      0, {{"AdMob", "*", "fails", engine::sdk::AdOutcome::Error, 0, engine::sdk::AdCallbackThread::Worker}});
  MediationAdBehavior behavior;
  SdkAdapter adapter(MediationNetwork::AdMob);
  adapter.Attach({nullptr, nullptr, nullptr, nullptr, &behavior});
  adapter.Init();
  std::vector<std::string> order;
  behavior.OnLoaded.Add([&](std::string id, AdType) { order.push_back("adapter loaded " + id); });
  behavior.OnFailedLoad.Add(
      [&](std::string id, AdType, std::string e) { order.push_back("adapter failed " + id + " " + e); });
  for (const char* id : {"fills", "fails"}) {
    MediationZoneData record;
    record.Network = MediationNetwork::AdMob;
    record.DefaultZoneId = id;
    // The zone lives for one pass of the loop while its load callback holds `this`, so both the
    // wait and the drain have to come before the pass ends.
    SdkZone zone(adapter, record, AdType::Rewarded);
    zone.OnLoad.Add([&] { order.push_back("zone loaded"); });
    zone.OnFailedLoad.Add([&] { order.push_back("zone failed"); });
    zone.Load();
    // Holds even if the worker has already answered, because the flag is cleared in Finish, which
    // waits in the main thread's queue until Drain.
    EXPECT_TRUE(zone.IsLoadingInProgress());
    engine::sdk::AdSdk::WaitIdle();
    // Nothing is recorded yet in the first pass, and in the second just the two lines of the zone
    // before.
    EXPECT_TRUE(order.empty() || order.size() == 2) << "nothing is raised off the main thread";
    Drain();
    EXPECT_TRUE(zone.MainThreadOnly());
    EXPECT_FALSE(zone.IsLoadingInProgress());
  }
  // SdkZone::Finish tells the adapter before it raises the zone's own event. The error text
  // travels with the adapter's event only, as the zone's events have no arguments.
  EXPECT_EQ(order, (std::vector<std::string>{"adapter loaded AdMob<fills>", "zone loaded",
                                             "adapter failed AdMob<fails> scripted error", "zone failed"}));
}

// The real behaviour tied to a controller that is given no services and is not started.
struct Behaviour {
  Behaviour() {
    MediationController::Services s;
    controller = std::make_unique<MediationController>(s);
    behavior.SetController(controller.get());
  }
  MediationAdBehavior behavior;
  std::unique_ptr<MediationController> controller;
};

TEST(MediationAdBehavior, NothingIsAvailableBeforeTheMediationStartsAndShowsKeepTheirTag) {
  Behaviour b;
  for (AdType t : {AdType::Unknown, AdType::Banner, AdType::Interstitial, AdType::Rewarded})
    EXPECT_FALSE(b.behavior.IsAvailable(t));
  std::vector<std::string> tags;
  b.behavior.OnShowed.Add([&](std::string, AdType, std::string tag) { tags.push_back(tag); });
  b.behavior.OnRewardRecieved.Add([&](std::string, std::string tag) { tags.push_back("reward " + tag); });
  b.behavior.Showed("AdMob<b>", AdType::Banner);
  // Rewarded is asked for with a tag and refused. The Showed call two lines down then reveals
  // whether "menu" was left behind for the next rewarded ad.
  b.behavior.Show(AdType::Rewarded, "menu");  // nothing loaded, no objects: the tag is not kept either
  b.behavior.Hide(AdType::Interstitial);
  b.behavior.Showed("AdMob<r>", AdType::Rewarded);
  // One empty tag for the banner and one for the rewarded ad. Showed on its own raises no reward,
  // so no "reward" entry appears.
  EXPECT_EQ(tags, (std::vector<std::string>{"", ""}));
}

// A provider the test raises by hand, on any thread.
class HandBehavior : public Advertisment::DummyAdBehavior {
 public:
  // One type is available at a time; with the initial Unknown, no real type is.
  bool IsAvailable(AdType t) const override { return t == available; }
  // Records the request whether or not the type is available, so a missing entry means the
  // controller held it back.
  void Show(AdType t, const std::string& tag) override { shows.push_back(ValueName(t) + " " + tag); }
  AdType available = AdType::Unknown;
  std::vector<std::string> shows;
};

// The controller is declared last because it is given the addresses of the other members: they are
// built before it and destroyed after it.
struct Facade {
  Facade() : controller(&debug, &content, &provider, nullptr, nullptr) {}
  FakeDebug debug;
  FakeContent content;
  HandBehavior provider;
  AdvertismentController controller;
};

TEST(AdvertismentController, StartsTheProviderAsMasterAndReRaisesItsEventsOnTheMainThread) {
  Facade f;
  std::vector<std::string> seen;
  std::vector<bool> onMain;
  auto note = [&](std::string what) {
    seen.push_back(what);
    onMain.push_back(engine::MainThreadDispatcher::Instance().IsMainThread());
  };
  f.controller.OnAdvertismentInit.Add([&](std::string id) { note("init " + id); });
  f.controller.OnLoaded.Add([&](std::string id, AdType t) { note("loaded " + id + " " + ValueName(t)); });
  f.controller.OnFailedLoad.Add([&](std::string id, AdType t) { note("failed " + id + " " + ValueName(t)); });
  f.controller.OnShowed.Add([&](std::string id, AdType, std::string tag) { note("showed " + id + " " + tag); });
  f.controller.OnClicked.Add([&](std::string id, AdType) { note("clicked " + id); });
  f.controller.OnRewardRecieved.Add([&](std::string id, std::string tag) { note("reward " + id + " " + tag); });
  // The subscribers are added first because the init event is raised inside this call, without
  // waiting for a drain.
  f.controller.Initialize();
  EXPECT_EQ(seen, (std::vector<std::string>{"init Master"}));
  EXPECT_TRUE(f.controller.IsInitialized());
  std::thread sdk([&] {
    f.provider.OnLoaded.Invoke("AdMob<a>", AdType::Rewarded);
    f.provider.OnFailedLoad.Invoke("AdMob<b>", AdType::Banner, "no fill");
    f.provider.OnShowed.Invoke("AdMob<a>", AdType::Rewarded, "menu");
    f.provider.OnClicked.Invoke("AdMob<a>", AdType::Rewarded);
    f.provider.OnRewardRecieved.Invoke("AdMob<a>", "menu");
  });
  sdk.join();
  EXPECT_EQ(seen.size(), 1u) << "nothing reaches subscribers before the main thread's drain";
  Drain();
  // The error "no fill" ends in the debug log; the controller's own OnFailedLoad passes on just
  // the id and the type.
  EXPECT_EQ(seen, (std::vector<std::string>{"init Master", "loaded AdMob<a> Rewarded", "failed AdMob<b> Banner",
                                            "showed AdMob<a> menu", "clicked AdMob<a>", "reward AdMob<a> menu"}));
  for (bool main : onMain) EXPECT_TRUE(main);
  // Takes the last five lines, one per raised event, so whatever was logged during the start does
  // not matter.
  const std::vector<std::string> lines(f.debug.lines.end() - 5, f.debug.lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"DEBUG_ADS: AdMob<a> on loaded: Rewarded",
                                             "DEBUG_ADS: AdMob<b> on failed load: Banner with error: no fill",
                                             "DEBUG_ADS: AdMob<a> on showed: Rewarded",
                                             "DEBUG_ADS: AdMob<a> On click: Rewarded",
                                             "DEBUG_ADS: AdMob<a> reward recieved: menu"}));
  f.controller.Dispose();
  f.provider.OnLoaded.Invoke("AdMob<a>", AdType::Rewarded);
  Drain();
  // Still the init event plus the five from the thread: after Dispose the provider's events no
  // longer reach subscribers, even through the queue.
  EXPECT_EQ(seen.size(), 6u);
}

// Banners are dropped by both calls. With ads off, Show is dropped as well but ShowForced still
// goes through, which leaves two of the five requests.
TEST(AdvertismentController, ShowRequestsFollowTheAdsSwitchAndNeverShowBanners) {
  Facade f;
  f.controller.Show(AdType::Banner, "t");
  f.controller.ShowForced(AdType::Banner, "t");
  f.content.adsEnabled = false;
  f.controller.Show(AdType::Interstitial, "off");
  f.controller.ShowForced(AdType::Interstitial, "forced");
  f.content.adsEnabled = true;
  f.controller.Show(AdType::Rewarded, "on");
  EXPECT_EQ(f.provider.shows, (std::vector<std::string>{"Interstitial forced", "Rewarded on"}));
  // The provider would say no here, since its available type is Unknown. The controller answers
  // for banners itself and asks the provider about interstitials.
  EXPECT_TRUE(f.controller.IsAvailable(AdType::Banner));
  EXPECT_FALSE(f.controller.IsAvailable(AdType::Interstitial));
}

TEST(AdvertismentController, TheFallbackShowGoesOutOnTheMainThreadAfterAFailure) {
  Facade f;
  test_support::LogCapture log;
  f.controller.Show(AdType::Banner, AdType::Rewarded, "t");
  EXPECT_TRUE(log.Contains("не поддерживает баннера!"));
  EXPECT_TRUE(f.provider.shows.empty());

  f.provider.available = AdType::Interstitial;
  // Equal types are logged as a mistake, but the first show is still sent.
  f.controller.Show(AdType::Interstitial, AdType::Interstitial, "same");
  EXPECT_TRUE(log.Contains("не поддерживает одинковые AdType"));
  EXPECT_EQ(f.provider.shows, (std::vector<std::string>{"Interstitial same"}));

  f.provider.shows.clear();
  f.controller.Show(AdType::Interstitial, AdType::Rewarded, "fb");
  // Changed after the request went out: Rewarded was not available when Show was called, so the
  // fallback's availability must be looked up when the failure is handled.
  f.provider.available = AdType::Rewarded;
  std::thread sdk([&] {
    f.provider.OnFailedShowed.Invoke("AdMob<x>", AdType::Banner);  // another type: ignored
    f.provider.OnFailedShowed.Invoke("AdMob<x>", AdType::Interstitial);
    // The same failure twice must give one fallback show, because a request's fallback is used up
    // by the first.
    f.provider.OnFailedShowed.Invoke("AdMob<x>", AdType::Interstitial);
  });
  sdk.join();
  EXPECT_EQ(f.provider.shows, (std::vector<std::string>{"Interstitial fb"})) << "not on the SDK thread";
  Drain();
  // The earlier request's fallback (to the same type, no longer available) shows nothing.
  EXPECT_EQ(f.provider.shows, (std::vector<std::string>{"Interstitial fb", "Rewarded fb"}));
}

}  // namespace
}  // namespace ads_test
