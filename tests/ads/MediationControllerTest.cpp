/*
 * Tests the mediation from its start-up to its events, with registered test networks on a scripted
 * SDK. Fixture joins a MediationController to a real data holder and age store; a test puts in a
 * dataset and an age, which starts the controller, then steps the clocks and calls Tick. The
 * controller's factory builds adapters and zones from the dataset, each ad type runs its zones
 * through a waterfall, and MediationAdBehavior is the way in for shows and out for events.
 * LoaderFixture adds the facade and the manual loader on top. Many checks count log lines, so the
 * wording of those lines matters here.
 */
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "ads/AdvertismentController.h"
#include "ads/MediationAdBehavior.h"
#include "ads/MediationController.h"
#include "ads/MediationManualLoader.h"
#include "app/age/COPPA.h"
#include "content/ZlkDataHolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "tests/ads/AdsFakes.h"
#include "tests/support/TempFolder.h"

namespace ads_test {
namespace {

using ZLK::Data::MediationAdTypeData;
using ZLK::Data::MediationData;
using ZLK::Data::MediationZoneData;

// Gives AdMob and OrvelAds a non-blank app id, which is what admits them. The other networks that
// need an id stay without a record, and a test that wants one adds it before handing the dataset
// to the holder.
std::shared_ptr<MediationData> Dataset(std::vector<MediationAdTypeData> types) {
  auto d = std::make_shared<MediationData>();
  d->AdaptersData = std::make_shared<ZLK::Data::MediationAdaptersData>();
  d->AdaptersData->AdMobAdapterData = std::make_shared<ZLK::Data::AdMobAdapterData>();
  d->AdaptersData->AdMobAdapterData->AppId = "admob-app";
  d->AdaptersData->OrvelAdsAdapterData = std::make_shared<ZLK::Data::OrvelAdsAdapterData>();
  d->AdaptersData->OrvelAdsAdapterData->AppId = "orvel-app";
  d->AdTypesData = std::move(types);
  return d;
}

// Only the default id is filled in; the tests read it back as ZoneId from the zone built out of
// this record.
MediationZoneData Zone(MediationNetwork n, const char* id) {
  MediationZoneData z;
  z.Network = n;
  z.DefaultZoneId = id;
  return z;
}

// A controller over the real data holder and age store, the SDK-backed test networks, and clocks
// the test steps.
struct Fixture {
  // A data folder and preference store of the test's own, so the stored age starts empty.
  struct Storage {
    // The data folder has to exist and be the engine's before the store opens on it. The store is
    // declared after dir, so it closes before the folder goes.
    Storage() {
      std::filesystem::create_directories(dir / "data");
      engine::DataFolder::SetPath(dir / "data");
      store = std::make_unique<engine::PrefsStore>(dir / "data");
    }
    test_support::TempFolder dir{"ads"};
    std::unique_ptr<engine::PrefsStore> store;
  };
  Fixture() {
    // Only these three networks get classes here. A test can therefore name another one, such as
    // CrosspromoFeatured, that is admitted but cannot be built.
    RegisterSdkNetwork(MediationNetwork::AdMob);
    RegisterSdkNetwork(MediationNetwork::OrvelAds);
    RegisterSdkNetwork(MediationNetwork::CrosspromoBackFill);
    holder.AppInfoData = std::make_shared<ZLK::Data::AppInfoData>();
    holder.AppInfoData->MediationModulesStatuses = std::make_shared<ZLK::Data::MediationModulesStatuses>();
    holder.AppInfoData->MediationModulesStatuses->ThirdPartyAds = true;
    MediationController::Services s;
    s.coppa = &coppa;
    s.debugService = &debug;
    s.contentService = &content;
    s.internetConnection = &internet;
    s.zlkDataHolder = &holder;
    s.mediationAdBehavior = &behavior;
    // The clocks and the random source read the fixture's fields at each call, so a test moves
    // time by assigning to them. They capture this, so the fixture must stay where it was built.
    s.gameTime = [this] { return gameTime; };
    s.monotonicTime = [this] { return monotonic; };
    // Notes the range asked for and returns pick, which makes the time of the next caching pass
    // exact.
    s.random = [this](float lo, float hi) {
      randomAsked.push_back({lo, hi});
      return pick;
    };
    controller = std::make_unique<MediationController>(s);
    // The two know each other: the controller got the behaviour's address in its services, and the
    // behaviour can only be given the controller once that exists. Both links are made before
    // Initialize.
    behavior.SetController(controller.get());
    controller->Initialize();
  }
  // Waits in the destructor's body, before any member is destroyed, so that no SDK worker is still
  // answering into a zone or the behaviour as they go.
  ~Fixture() { engine::sdk::AdSdk::WaitIdle(); }
  // The AdMob zones stand on both sides of the OrvelAds one, so a test can see that the dataset's
  // order is kept and that two zones of a network still share one adapter.
  std::shared_ptr<MediationData> Standard() {
    return Dataset({{AdType::Interstitial,
                     {Zone(MediationNetwork::AdMob, "ai1"), Zone(MediationNetwork::OrvelAds, "oi1"),
                      Zone(MediationNetwork::AdMob, "ai2")}},
                    {AdType::Banner, {Zone(MediationNetwork::AdMob, "ab1")}}});
  }
  // Each caching pass that gets going writes this line, so the count says how many there were.
  int Caches() const { return debug.Count("DEBUG_ADS: Mediation: Caching ads"); }

  // First, so that the age store and the holder are built when the test's own folder is already in
  // use, and are gone before it is removed.
  Storage storage;
  FakeDebug debug;
  FakeContent content;
  FakeInternet internet;
  COPPA coppa;
  ZLK::ZlkDataHolder holder;
  MediationAdBehavior behavior;
  std::unique_ptr<MediationController> controller;
  double gameTime = 0, monotonic = 0;
  float pick = 45;
  std::vector<std::pair<float, float>> randomAsked;
};

TEST(MediationController, StartsOnceWhenTheDatasetAndAnAgeAreThereOrAtALevelChange) {
  {
    SCOPED_TRACE("dataset before an age, then the age");
    Fixture f;
    f.holder.SetMediationData(f.Standard());
    EXPECT_FALSE(f.controller->Initiated());
    f.coppa.SetAge(5);
    EXPECT_TRUE(f.controller->Initiated());
    // Neither a new age nor a new dataset starts a running controller again: the count stays at
    // the one pass made at the start.
    f.coppa.SetAge(6);
    f.holder.SetMediationData(f.Standard());
    EXPECT_EQ(f.Caches(), 1);
  }
  {
    SCOPED_TRACE("dataset before an age, then a level change");
    Fixture f;
    // A level change that comes too early does nothing lasting; the same call starts the
    // controller once the dataset is there.
    f.controller->StartLoadHandler(LevelId::MainMenu);
    EXPECT_FALSE(f.controller->Initiated()) << "no dataset yet";
    f.holder.SetMediationData(f.Standard());
    // No age was set in this block, so a level change starts the mediation without one.
    f.controller->StartLoadHandler(LevelId::MainMenu);
    EXPECT_TRUE(f.controller->Initiated());
    EXPECT_EQ(f.Caches(), 1);
  }
  {
    SCOPED_TRACE("an age stored before the dataset");
    Fixture f;
    // With the age already stored, the arrival of the dataset is what starts the controller.
    f.coppa.SetAge(4);
    f.holder.SetMediationData(f.Standard());
    EXPECT_TRUE(f.controller->Initiated());
  }
}

TEST(MediationController, WithAdsOffNothingIsBuiltForGood) {
  Fixture f;
  f.content.adsEnabled = false;
  f.coppa.SetAge(5);
  f.holder.SetMediationData(f.Standard());
  // The controller counts as started although it built nothing. That is why switching ads on
  // afterwards does not help: the level change finds a start already made.
  EXPECT_TRUE(f.controller->Initiated());
  f.content.adsEnabled = true;
  f.controller->StartLoadHandler(LevelId::MainMenu);
  EXPECT_EQ(f.controller->Interstitial(), nullptr);
  EXPECT_TRUE(f.controller->Factory().Adapters().empty());
  EXPECT_EQ(f.Caches(), 0);
}

// The admission of networks: ids trimmed, blank refused, Yandex never, the own networks always.
TEST(MediationFactoryChecker, AdmitsNetworksWithNonBlankIds) {
  struct Case {
    const char* name;
    // Fills in one network's record only; the rest stay null, so a network checked against
    // another's data would be refused.
    std::function<void(ZLK::Data::MediationAdaptersData&)> set;
    MediationNetwork network;
    bool admitted;
  } cases[] = {
      {"AdMob id",
       [](auto& a) {
         a.AdMobAdapterData = std::make_shared<ZLK::Data::AdMobAdapterData>();
         a.AdMobAdapterData->AppId = " x ";
       },
       MediationNetwork::AdMob, true},
      {"AdMob spaces",
       [](auto& a) {
         a.AdMobAdapterData = std::make_shared<ZLK::Data::AdMobAdapterData>();
         a.AdMobAdapterData->AppId = " \t ";
       },
       MediationNetwork::AdMob, false},
      {"AdMob missing", [](auto&) {}, MediationNetwork::AdMob, false},
      {"OrvelAds id",
       [](auto& a) {
         a.OrvelAdsAdapterData = std::make_shared<ZLK::Data::OrvelAdsAdapterData>();
         a.OrvelAdsAdapterData->AppId = "o";
       },
       MediationNetwork::OrvelAds, true},
      {"IronSource id",
       [](auto& a) {
         a.IronSourceAdapterData = std::make_shared<ZLK::Data::IronSourceAdapterData>();
         a.IronSourceAdapterData->AppId = "i";
       },
       MediationNetwork::IronSource, true},
      {"IronSource mediation reads IronSource",
       [](auto& a) {
         a.IronSourceAdapterData = std::make_shared<ZLK::Data::IronSourceAdapterData>();
         a.IronSourceAdapterData->AppId = "i";
       },
       MediationNetwork::IronSourceMediation, true},
      {"Vungle empty", [](auto& a) { a.VungleAdapterData = std::make_shared<ZLK::Data::VungleAdapterData>(); },
       MediationNetwork::Vungle, false},
      {"Kidoz both",
       [](auto& a) {
         a.KidozAdapterData = std::make_shared<ZLK::Data::KidozAdapterData>();
         a.KidozAdapterData->PublisherId = "p";
         a.KidozAdapterData->SecurityToken = "t";
       },
       MediationNetwork::Kidoz, true},
      {"Kidoz no token",
       [](auto& a) {
         a.KidozAdapterData = std::make_shared<ZLK::Data::KidozAdapterData>();
         a.KidozAdapterData->PublisherId = "p";
         a.KidozAdapterData->SecurityToken = "  ";
       },
       MediationNetwork::Kidoz, false},
      {"Yandex never",
       [](auto& a) {
         a.YandexAdapterData = std::make_shared<ZLK::Data::YandexAdapterData>();
         a.YandexAdapterData->AppId = "y";
       },
       MediationNetwork::Yandex, false},
      {"Unknown never", [](auto&) {}, MediationNetwork::Unknown, false},
      {"back-fill always", [](auto&) {}, MediationNetwork::CrosspromoBackFill, true},
      {"featured always", [](auto&) {}, MediationNetwork::CrosspromoFeatured, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZLK::ZlkDataHolder holder;
    holder.MediationData = std::make_shared<MediationData>();
    holder.MediationData->AdaptersData = std::make_shared<ZLK::Data::MediationAdaptersData>();
    c.set(*holder.MediationData->AdaptersData);
    EXPECT_EQ(MediationFactoryChecker::CheckAdapterStatus(holder, c.network), c.admitted);
  }
  // This holder has no mediation data at all: the check must cope with that, still admitting the
  // own network and refusing the one that needs an id.
  ZLK::ZlkDataHolder empty;
  EXPECT_TRUE(MediationFactoryChecker::CheckAdapterStatus(empty, MediationNetwork::CrosspromoBackFill));
  EXPECT_FALSE(MediationFactoryChecker::CheckAdapterStatus(empty, MediationNetwork::AdMob));

  // Zones are judged apart from adapters. In these rows a blank id shuts out AdMob and OrvelAds,
  // while the other four networks pass with one.
  struct ZoneCase {
    MediationNetwork network;
    const char* id;
    bool admitted;
  } zones[] = {{MediationNetwork::AdMob, "z", true},
               {MediationNetwork::AdMob, "  ", false},
               {MediationNetwork::OrvelAds, "", false},
               {MediationNetwork::CrosspromoBackFill, "", true},
               {MediationNetwork::Kidoz, "", true},
               {MediationNetwork::IronSourceMediation, " ", true},
               {MediationNetwork::CrosspromoFeatured, "", true}};
  for (const auto& z : zones) {
    MediationZoneData record = Zone(z.network, z.id);
    EXPECT_EQ(MediationFactoryChecker::CheckZoneStatus(&record), z.admitted)
        << ValueName(z.network) << " '" << z.id << "'";
  }
  EXPECT_FALSE(MediationFactoryChecker::CheckZoneStatus(nullptr));
}

TEST(MediationFactory, BuildsAdmittedNetworksOnlyAndSaysWhichZoneTypesItLacks) {
  {
    SCOPED_TRACE("third-party ads allowed");
    Fixture f;
    // The dataset is changed while the test alone uses it; the controller builds from it as soon
    // as the holder gets it, since the age is already set.
    auto data = f.Standard();
    data->AdaptersData->KidozAdapterData = std::make_shared<ZLK::Data::KidozAdapterData>();
    data->AdaptersData->KidozAdapterData->PublisherId = "p";
    data->AdaptersData->KidozAdapterData->SecurityToken = "t";
    // The interstitial list now has five entries. The Kidoz one falls out for want of a class and
    // the AdMob one for its blank id, which leaves ai1, oi1 and ai2.
    data->AdTypesData[0].ZonesData.push_back(Zone(MediationNetwork::Kidoz, "k"));
    data->AdTypesData[0].ZonesData.push_back(Zone(MediationNetwork::AdMob, " "));
    data->AdTypesData.push_back({AdType::Rewarded, {Zone(MediationNetwork::CrosspromoFeatured, "f")}});
    f.coppa.SetAge(5);
    f.holder.SetMediationData(data);
    std::vector<MediationNetwork> made;
    // Back-fill is built although no zone in the dataset names it, and it comes first. AdMob
    // appears once in spite of its several zones.
    for (auto* a : f.controller->Factory().Adapters()) made.push_back(a->Network());
    // Featured is admitted but its classes are not registered here; Kidoz has none at all.
    EXPECT_EQ(made, (std::vector<MediationNetwork>{MediationNetwork::CrosspromoBackFill, MediationNetwork::AdMob,
                                                   MediationNetwork::OrvelAds}));
    std::vector<std::string> ids;
    for (auto* z : f.controller->Interstitial()->Zones()) ids.push_back(z->ZoneData().ZoneId);
    EXPECT_EQ(ids, (std::vector<std::string>{"ai1", "oi1", "ai2"}));
    ASSERT_NE(f.controller->Reward(), nullptr) << "an empty list still gets its object";
    EXPECT_TRUE(f.controller->Reward()->Zones().empty());
  }
  {
    SCOPED_TRACE("third-party ads not allowed");
    Fixture f;
    // Has to be set before the start, when the networks are chosen. Of the four interstitial zones
    // the three AdMob and OrvelAds ones are then left out.
    f.holder.AppInfoData->MediationModulesStatuses->ThirdPartyAds = false;
    auto data = f.Standard();
    data->AdTypesData[0].ZonesData.push_back(Zone(MediationNetwork::CrosspromoBackFill, ""));
    f.coppa.SetAge(5);
    f.holder.SetMediationData(data);
    ASSERT_EQ(f.controller->Factory().Adapters().size(), 1u);
    ASSERT_EQ(f.controller->Interstitial()->Zones().size(), 1u);
    EXPECT_EQ(f.controller->Interstitial()->Zones()[0]->ZoneData().Network, MediationNetwork::CrosspromoBackFill);
  }
  {
    SCOPED_TRACE("a zone type without a class");
    Fixture f;
    // Registers an adapter under the IronSource name but no zone classes. The network is then
    // admitted and built, and only the making of its banner zone fails.
    ZLK::Mediation::Adapters::AdaptersData::RegisterAdapterClass(
        "ZLK.Mediation.Adapters.IronSource.IronSourceAdapter",
        [] { return std::make_unique<SdkAdapter>(MediationNetwork::IronSource); });
    auto data = f.Standard();
    data->AdaptersData->IronSourceAdapterData = std::make_shared<ZLK::Data::IronSourceAdapterData>();
    data->AdaptersData->IronSourceAdapterData->AppId = "is";
    // Put in front of ab1, so the one zone left at the end shows that the factory reports the
    // unsupported one and goes on with the list.
    data->AdTypesData[1].ZonesData.insert(data->AdTypesData[1].ZonesData.begin(),
                                          Zone(MediationNetwork::IronSource, "b"));
    f.coppa.SetAge(5);
    f.holder.SetMediationData(data);
    EXPECT_EQ(f.debug.Count("[red] IronSource not supported Banner ad type!"), 1);
    EXPECT_EQ(f.controller->Banner()->Zones().size(), 1u);
  }
}

TEST(MediationFactory, VersionsInTheirFixedOrder) {
  Fixture f;
  // Asked without a dataset or an age: the versions are available before anything has been
  // started.
  auto versions = f.controller->Factory().GetAdaptersVersions();
  ASSERT_EQ(versions.size(), 3u);
  EXPECT_EQ(versions[0].first, "OrvelAds");
  EXPECT_EQ(versions[0].second, engine::sdk::orvel::OrvelAdsSdk::Version()) << "the SDK's own text";
  EXPECT_EQ(versions[1], (std::pair<std::string, std::string>{"IronSource", "7.1.6-r"}));
  EXPECT_EQ(versions[2], (std::pair<std::string, std::string>{"AdMob", "6.0.1"}));
}

TEST(MediationController, CachesAtOnceBeforeTheAdaptersStartThenEvery30To60SecondsOfGameTime) {
  Fixture f;
  f.coppa.SetAge(5);
  f.holder.SetMediationData(f.Standard());
  // The first pass runs inside the call that starts the controller, with no Tick needed.
  EXPECT_EQ(f.Caches(), 1);
  // The first loads were asked before any adapter's Init.
  for (auto* a : f.controller->Factory().Adapters()) EXPECT_EQ(static_cast<SdkAdapter*>(a)->inits, 0);
  EXPECT_TRUE(f.controller->Interstitial()->Waterfall().IsStarted());
  EXPECT_TRUE(f.controller->Banner()->Waterfall().IsStarted());
  // One pass asks for one random delay. Here it gets 45, and with the game time at 0 the next pass
  // is due at 0 + 45 = 45.
  ASSERT_EQ(f.randomAsked.size(), 1u);
  EXPECT_EQ(f.randomAsked[0], (std::pair<float, float>{30.0f, 60.0f}));
  EXPECT_DOUBLE_EQ(f.controller->CacheRepeateTime(), 45.0);
  // The adapters' Init waits for this first Tick, after the loads were asked for.
  f.controller->Tick();
  for (auto* a : f.controller->Factory().Adapters()) EXPECT_EQ(static_cast<SdkAdapter*>(a)->inits, 1);
  // Just short of the 45 that are due, so nothing may happen.
  f.gameTime = 44.9;
  f.controller->Tick();
  EXPECT_EQ(f.Caches(), 1);
  f.monotonic = 1000;  // unscaled time runs on; game time (scale 0) stands
  f.controller->Tick();
  EXPECT_EQ(f.Caches(), 1);
  // Reaching the due time exactly is enough. The pass then moves it on by another 45, to 90, so
  // the repeated Tick at 45 finds nothing to do.
  f.gameTime = 45.0;
  f.controller->Tick();
  EXPECT_EQ(f.Caches(), 2);
  f.controller->Tick();
  EXPECT_EQ(f.Caches(), 2);
}

TEST(MediationController, APassWithoutInternetLoadsNothingButTheLoopGoesOn) {
  Fixture f;
  // Goes offline before the start, because the first pass is made at the start itself.
  f.internet.online = false;
  f.coppa.SetAge(5);
  f.holder.SetMediationData(f.Standard());
  EXPECT_FALSE(f.controller->Interstitial()->Waterfall().IsStarted());
  f.internet.online = true;
  // The pass made offline still set the next one for 45. Coming back online starts no waterfall by
  // itself; the Tick at the due time does.
  f.gameTime = 45;
  f.controller->Tick();
  EXPECT_TRUE(f.controller->Interstitial()->Waterfall().IsStarted());
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST(MediationAdBehavior, TheStoredRequestTagReachesShowAndRewardEvents) {
  Fixture f;
  f.coppa.SetAge(5);
  auto data = f.Standard();
  data->AdTypesData.push_back({AdType::Rewarded, {Zone(MediationNetwork::AdMob, "ar1")}});
  f.holder.SetMediationData(data);
  // Starts the adapters. The wait and the drain after it let the SDK's answers through, so that a
  // rewarded ad is ready to show.
  f.controller->Tick();
  engine::sdk::AdSdk::WaitIdle();
  Drain(3);
  ASSERT_TRUE(f.behavior.IsAvailable(AdType::Rewarded));
  EXPECT_FALSE(f.behavior.IsAvailable(AdType::Unknown));
  std::vector<std::string> seen;
  f.behavior.OnShowed.Add(
      [&](std::string id, AdType t, std::string tag) { seen.push_back(id + " " + ValueName(t) + " " + tag); });
  f.behavior.OnRewardRecieved.Add([&](std::string id, std::string tag) { seen.push_back("reward " + id + " " + tag); });
  // Stores shop as the request tag, which then goes out with both the show and the reward.
  f.behavior.Show(AdType::Rewarded, "shop");
  f.behavior.RewardRecieved("AdMob<ar1>", "coins");  // the zone's own tag is not passed on
  // A banner show does not replace the stored tag, so its own event still carries shop and not the
  // tag given here.
  f.behavior.Show(AdType::Banner, "ignored");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"AdMob<ar1> Rewarded shop", "reward AdMob<ar1> shop", "AdMob<ab1> Banner shop"}));
  EXPECT_EQ(f.controller->CurrentBanner()->ZoneData().ZoneId, "ab1");
  // Hiding the banner also clears the current one; no further event is needed for that.
  f.behavior.Hide(AdType::Banner);
  EXPECT_EQ(f.controller->CurrentBanner(), nullptr);
}

// The whole mediation on the SDK core with callbacks spread over its worker threads and not waited
// for: two networks fill, one gives no fill. Run under ThreadSanitizer, this proves the hand-offs.
TEST(MediationOnTheSdkCore, WaterfallsCompleteWithAtMostTwoLoadedZonesPerType) {
  using engine::sdk::AdCallbackThread;
  using engine::sdk::AdOutcome;
  Fixture f;
  // The fixture does not register this network, and the test needs it as the one that gives no
  // fill.
  RegisterSdkNetwork(MediationNetwork::CrosspromoFeatured);
  // Loads now return at once and their answers come whenever a worker gets to them, so the order
  // of answers may differ from run to run.
  engine::sdk::AdSdk::SetWaitForCallbacks(false);
  // The rule for the featured network stands before the one for everything else, which fills.
  engine::sdk::AdSdk::SetScript(0, {{"CrosspromoFeatured", "*", "*", AdOutcome::NoFill, 0, AdCallbackThread::Worker},
                                    {"*", "*", "*", AdOutcome::Fill, 0, AdCallbackThread::Worker}});
  auto data = Dataset({});
  // The three types get the same four zones, so one expected result serves for all of them.
  for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
    data->AdTypesData.push_back({t,
                                 {Zone(MediationNetwork::CrosspromoFeatured, "f1"), Zone(MediationNetwork::AdMob, "a1"),
                                  Zone(MediationNetwork::OrvelAds, "o1"), Zone(MediationNetwork::AdMob, "a2")}});
  f.coppa.SetAge(5);
  f.holder.SetMediationData(data);
  // The main thread runs its frames while the workers answer, without waiting for them.
  std::map<AdType, bool> available;
  // Ends when all three waterfalls have stopped. The limit on frames turns a waterfall that never
  // ends into a failed check below, where the test would otherwise hang.
  for (int frame = 0; frame < 10'000'000 && (f.controller->Banner()->Waterfall().IsStarted() ||
                                             f.controller->Interstitial()->Waterfall().IsStarted() ||
                                             f.controller->Reward()->Waterfall().IsStarted());
       ++frame) {
    // Draining brings the workers' answers to the main thread. The game time stays at 0, so no
    // Tick here begins a second caching pass, and each waterfall runs just once.
    Drain();
    f.controller->Tick();
    // What a screen asks every frame reads the zones' flags.
    for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) available[t] = f.behavior.IsAvailable(t);
    std::this_thread::yield();
  }
  engine::sdk::AdSdk::WaitIdle();
  for (AbstractMediationAds* ads : std::initializer_list<AbstractMediationAds*>{
           f.controller->Banner(), f.controller->Interstitial(), f.controller->Reward()}) {
    SCOPED_TRACE(ValueName(ads->Type()));
    EXPECT_FALSE(ads->Waterfall().IsStarted());
    std::vector<bool> loaded;
    for (auto* z : ads->Zones()) {
      loaded.push_back(z->IsLoaded());
      EXPECT_TRUE(dynamic_cast<SdkZone*>(z)->MainThreadOnly());
    }
    // f1 gets no fill, a1 and o1 load and make two, so the waterfall stops before a2, which stays
    // unloaded although it would have filled.
    EXPECT_EQ(loaded, (std::vector<bool>{false, true, true, false}));
    // A second line would mean that a late answer had completed the same waterfall again.
    EXPECT_EQ(f.debug.Count("DEBUG_ADS: Waterfall completed: " + ValueName(ads->Type())), 1);
    // The value was taken in the loop's last frame, after the drain and Tick that ended the last
    // waterfall.
    EXPECT_TRUE(available[ads->Type()]);
  }
}

// A controller started over a dataset whose types have no zones: every waterfall run starts and
// completes at once, so each run is one "Waterfall started" line.
struct LoaderFixture : Fixture {
  // The base is built first, so the controller exists by the time its pointer is passed on. With
  // no settings given, the loader falls back on the app's own.
  explicit LoaderFixture(const MediationManualLoader::Settings* settings = nullptr)
      : loader(controller.get(), &facade, settings) {
    // The age set on the next line starts the mediation, before the facade and the loader are
    // initialized. The start runs waterfalls of its own, so the tests compare with a count taken
    // beforehand.
    holder.SetMediationData(Dataset({{AdType::Banner, {}}, {AdType::Interstitial, {}}, {AdType::Rewarded, {}}}));
    coppa.SetAge(5);
    facade.Initialize();
    loader.Initialize();
  }
  int Runs(AdType type) const { return debug.Count("DEBUG_ADS: Waterfall started: " + ValueName(type)); }
  // Declared before the loader, which takes its address, and so destroyed after it.
  AdvertismentController facade{&debug, &content, &behavior, nullptr, nullptr};
  MediationManualLoader loader;
};

TEST(MediationManualLoader, ARewardedAdClosedWithoutItsRewardLoadsTheNextOnlyWhenNotCachedAnyway) {
  // The false marks rewarded ads as not cached anyway, which leaves it to the loader to ask for
  // the next one.
  const MediationManualLoader::Settings notCached = {{AdType::Rewarded, {2, false}}};
  struct Case {
    const char* what;
    const MediationManualLoader::Settings* settings;
    bool rewarded;
    AdType closed;
    int runs;
  } cases[] = {
      {"the app's settings cache every type", nullptr, false, AdType::Rewarded, 0},
      {"not cached, closed without its reward", &notCached, false, AdType::Rewarded, 1},
      {"not cached, the reward was earned", &notCached, true, AdType::Rewarded, 0},
      {"not cached, an interstitial closed", &notCached, false, AdType::Interstitial, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoaderFixture f(c.settings);
    const int before = f.Runs(AdType::Rewarded);
    f.behavior.Showed("AdMob<r1>", AdType::Rewarded);
    // Comes before the close, since it is at the close that the loader looks at whether a reward
    // was received.
    if (c.rewarded) f.behavior.RewardRecieved("AdMob<r1>", "coins");
    // In the last case the rewarded ad is shown but the close is an interstitial's: it must not be
    // taken for the end of the rewarded ad.
    f.behavior.Closed("AdMob<r1>", c.closed);
    Drain();
    EXPECT_EQ(f.loader.RewardReceived(), c.rewarded);
    EXPECT_EQ(f.Runs(AdType::Rewarded) - before, c.runs);
  }
}

TEST(MediationManualLoader, ANewRewardedShowForgetsTheLastReward) {
  const MediationManualLoader::Settings notCached = {{AdType::Rewarded, {2, false}}};
  LoaderFixture f(&notCached);
  const int before = f.Runs(AdType::Rewarded);
  f.behavior.Showed("AdMob<r1>", AdType::Rewarded);
  f.behavior.RewardRecieved("AdMob<r1>", "");
  f.behavior.Closed("AdMob<r1>", AdType::Rewarded);
  // This second show clears the reward noted for the first. The first close loads nothing because
  // of that reward, the second has none and loads, which makes one run; a reward that was kept
  // would make it none.
  f.behavior.Showed("AdMob<r1>", AdType::Rewarded);
  f.behavior.Closed("AdMob<r1>", AdType::Rewarded);
  Drain();
  EXPECT_EQ(f.Runs(AdType::Rewarded) - before, 1);
}

TEST(MediationManualLoader, LoadStartsThatTypesWaterfallByHand) {
  LoaderFixture f;
  for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) {
    SCOPED_TRACE(ValueName(type));
    // All three types are counted before and after, so a load that also set off another type's
    // waterfall would show.
    std::map<AdType, int> before;
    for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) before[t] = f.Runs(t);
    f.loader.Load(type);
    for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
      EXPECT_EQ(f.Runs(t) - before[t], t == type ? 1 : 0) << ValueName(t);
  }
  const size_t lines = f.debug.lines.size();
  // An unknown type has no waterfall: the call returns without writing a line.
  f.loader.Load(AdType::Unknown);
  EXPECT_EQ(f.debug.lines.size(), lines);

  // Without a dataset or an age this controller has built no ads, and a load by hand must neither
  // crash nor start them.
  Fixture idle;  // never started: there is no waterfall to run
  AdvertismentController facade{&idle.debug, &idle.content, &idle.behavior, nullptr, nullptr};
  MediationManualLoader loader(idle.controller.get(), &facade);
  loader.Load(AdType::Rewarded);
  EXPECT_EQ(idle.debug.Count("DEBUG_ADS: Waterfall started: Rewarded"), 0);
}

}  // namespace
}  // namespace ads_test
