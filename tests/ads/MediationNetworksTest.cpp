// The four SDK networks together: the mediation dataset's rows resolving to the registered
// adapters and zones, each network started in its own order, and many load and show cycles with
// the SDK threads answering while the main thread runs on (the ThreadSanitizer build runs these).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "ads/MediationController.h"
#include "ads/adapters/AdMobAdapter.h"
#include "ads/adapters/IronSourceAdapter.h"
#include "ads/adapters/NetworkAdapters.h"
#include "ads/adapters/OrvelAdsAdapter.h"
#include "ads/adapters/YandexAdapter.h"
#include "app/age/COPPA.h"
#include "content/ZlkDataHolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "tests/ads/AdapterTestKit.h"

namespace ads_test {
namespace {

using engine::sdk::AdCallbackThread;
using engine::sdk::AdOutcome;
using engine::sdk::AdScriptRule;
using ZLK::Data::MediationZoneData;

// Writes an app id for each of the four networks into the holder's adapter data. MediationData and
// its AdaptersData are dereferenced at once, so both must be set before the call. The writes go
// through shared pointers, so whoever else holds the same MediationData sees the ids as well.
void AppIds(ZLK::ZlkDataHolder& holder) {
  auto& a = *holder.MediationData->AdaptersData;
  a.AdMobAdapterData = std::make_shared<ZLK::Data::AdMobAdapterData>();
  a.AdMobAdapterData->AppId = "admob-app";
  a.OrvelAdsAdapterData = std::make_shared<ZLK::Data::OrvelAdsAdapterData>();
  a.OrvelAdsAdapterData->AppId = "orvel-app";
  a.IronSourceAdapterData = std::make_shared<ZLK::Data::IronSourceAdapterData>();
  a.IronSourceAdapterData->AppId = "ironsource-app";
  a.YandexAdapterData = std::make_shared<ZLK::Data::YandexAdapterData>();
  a.YandexAdapterData->AppId = "yandex-app";
}

// The mediation controller over the registered network classes, with clocks the test steps.
struct MediationKit : NetworkKit {
  // The services are plain pointers to members of this kit, and the clock lambdas capture this, so
  // the kit must stay where it was built. Initialize runs before a test has handed over its
  // networks, which come later through SetMediationData.
  MediationKit() {
    std::filesystem::create_directories(folder / "data");
    engine::DataFolder::SetPath(folder / "data");
    store = std::make_unique<engine::PrefsStore>(folder / "data");
    ZLK::Mediation::Adapters::RegisterNetworkAdapters();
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
    s.gameTime = [this] { return gameTime; };
    s.monotonicTime = [this] { return monotonic; };
    // Returning the low end makes each draw the controller asks for the same from run to run.
    s.random = [](float lo, float) { return lo; };
    controller = std::make_unique<MediationController>(s);
    behavior.SetController(controller.get());
    controller->Initialize();
  }
  // A destructor's body runs before the members are destroyed, so the SDK threads finish while the
  // controller and the holder still exist. Without the wait a late callback could reach freed
  // objects.
  ~MediationKit() { engine::sdk::AdSdk::WaitIdle(); }

  std::unique_ptr<engine::PrefsStore> store;
  FakeContent content;
  FakeInternet internet;
  COPPA coppa;
  ZLK::ZlkDataHolder holder;
  // Declared after the content, internet, age and holder members it points to, so it is destroyed
  // before them.
  std::unique_ptr<MediationController> controller;
  double gameTime = 0, monotonic = 0;
};

// One list per ad type, each with the same four networks and Yandex on top. Zone ids join a
// network letter and the type, as in "y-Banner". IronSource has a row under Banner too, which the
// test below expects to be turned down with a message.
std::shared_ptr<ZLK::Data::MediationData> FourNetworks() {
  auto data = std::make_shared<ZLK::Data::MediationData>();
  data->AdaptersData = std::make_shared<ZLK::Data::MediationAdaptersData>();
  for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) {
    const std::string kind = ValueName(t);
    data->AdTypesData.push_back(
        {t,
         {ZoneRecord(MediationNetwork::Yandex, "y-" + kind), ZoneRecord(MediationNetwork::AdMob, "a-" + kind),
          ZoneRecord(MediationNetwork::OrvelAds, "o-" + kind), ZoneRecord(MediationNetwork::IronSource, "i-" + kind)}});
  }
  return data;
}

TEST(MediationNetworks, DatasetRowsResolveToTheNetworksAndEachStartsInItsOwnOrderWithoutYandex) {
  MediationKit kit;
  engine::sdk::AdSdk::SetScript(0, {{"AdMob", "*", "*", AdOutcome::NoFill, 0, AdCallbackThread::Worker}});
  auto data = FourNetworks();
  // Set directly first because AppIds writes through holder.MediationData. SetMediationData then
  // receives the same object with the ids already in it. The controller is expected to be
  // initiated as soon as that call returns, so the age and the ids have to be in place before it.
  kit.holder.MediationData = data;
  AppIds(kit.holder);
  kit.coppa.SetAge(5);
  kit.holder.SetMediationData(data);
  ASSERT_TRUE(kit.controller->Initiated());
  std::vector<MediationNetwork> made;
  for (auto* a : kit.controller->Factory().Adapters()) made.push_back(a->Network());
  EXPECT_EQ(made, (std::vector<MediationNetwork>{MediationNetwork::AdMob, MediationNetwork::OrvelAds,
                                                 MediationNetwork::IronSource}));
  // Of the twelve rows, the three for Yandex and the banner row for IronSource give no zone. That
  // leaves eight: two banners, three interstitials and three rewarded.
  EXPECT_EQ(kit.debug.Count("[red] IronSource not supported Banner ad type!"), 1);
  std::map<AdType, std::vector<std::string>> ids;
  for (auto* objects : std::vector<ZLK::Mediation::AbstractMediationAds*>{
           kit.controller->Banner(), kit.controller->Interstitial(), kit.controller->Reward()})
    for (auto* z : objects->Zones()) ids[objects->Type()].push_back(z->ZoneData().ZoneId);
  EXPECT_EQ(ids[AdType::Banner], (Strings{"a-Banner", "o-Banner"}));
  EXPECT_EQ(ids[AdType::Interstitial], (Strings{"a-Interstitial", "o-Interstitial", "i-Interstitial"}));
  EXPECT_EQ(ids[AdType::Rewarded], (Strings{"a-Rewarded", "o-Rewarded", "i-Rewarded"}));

  // Frames until every waterfall is done: AdMob gives no fill, the others fill.
  for (int frame = 0; frame < 50; ++frame) {
    // Both test clocks stay at 0 through these frames, so it is the SDK's answers that move the
    // waterfalls on, not elapsed time.
    kit.controller->Tick();
    kit.Settle();
  }
  for (auto* objects : std::vector<ZLK::Mediation::AbstractMediationAds*>{
           kit.controller->Banner(), kit.controller->Interstitial(), kit.controller->Reward()}) {
    EXPECT_FALSE(objects->Waterfall().IsStarted()) << ValueName(objects->Type());
    int loaded = 0;
    for (auto* z : objects->Zones()) loaded += z->IsLoaded();
    // AdMob's zone has no fill, so a banner list of AdMob and OrvelAds ends with one loaded zone,
    // and the other two lists end with OrvelAds and IronSource loaded.
    EXPECT_EQ(loaded, objects->Type() == AdType::Banner ? 1 : 2) << ValueName(objects->Type());
  }
  Strings inits;
  // The Yandex check covers each call in the log, while only the set-up calls are kept for the
  // order check below; load calls would depend on how the waterfalls interleave.
  for (const auto& line : kit.SdkLog("call")) {
    EXPECT_EQ(line.find("Yandex"), std::string::npos) << line;
    if (line.find(" init") != std::string::npos || line.find(" set ") != std::string::npos ||
        line.find("validate") != std::string::npos)
      inits.push_back(line);
  }
  // Settings must reach an SDK before its init: AdMob's pause flag, OrvelAds' banner position and
  // consent, and IronSource's integration check each stand ahead of their own init line.
  EXPECT_EQ(
      inits,
      (Strings{"call set ios app pause on background AdMob true", "call init AdMob",
               "call set banner position OrvelAds bottom centre", "call set metadata OrvelAds gdpr.consent=False",
               "call init OrvelAds orvel-app test=false per-placement=true", "call validate integration IronSource",
               "call init IronSource demand-only ironsource-app interstitial,rewardedvideo"}));
  EXPECT_EQ(kit.debug.Count("DEBUG_ADS: Adapter initiating: Yandex"), 0);
}

// Zones of every network and type, with placements that fill on an SDK worker, fill on the main
// thread, give no fill or fail; a thousand cycles load a random zone and show it when loaded, the
// main thread draining and reading every zone between SDK answers. Every answer in the SDK's log
// reaches the app exactly once, and only on the main thread.
TEST(MediationNetworks, AThousandJitteredLoadAndShowCyclesMatchTheSdkLog) {
  // No controller or waterfall takes part here. The zones are built straight on the adapters, so
  // loads and shows come from the loop below alone. The holder is declared before the adapters
  // that are given its address, so it outlives them.
  NetworkKit kit;
  ZLK::ZlkDataHolder holder;
  holder.MediationData = std::make_shared<ZLK::Data::MediationData>();
  holder.MediationData->AdaptersData = std::make_shared<ZLK::Data::MediationAdaptersData>();
  AppIds(holder);
  auto admob = kit.Adapter<ZLK::Mediation::Adapters::AdMob::AdMobAdapter>(&holder);
  auto orvel = kit.Adapter<ZLK::Mediation::Adapters::OrvelAds::OrvelAdsAdapter>(&holder);
  auto ironSource = kit.Adapter<ZLK::Mediation::Adapters::IronSource::IronSourceAdapter>(&holder);
  auto yandex = kit.Adapter<ZLK::Mediation::Adapters::Yandex::YandexAdapter>(&holder);
  for (auto* a : std::vector<ZLK::Mediation::Adapters::AbstractMediationNetworkAdapter*>{
           admob.get(), orvel.get(), ironSource.get(), yandex.get()})
    a->Init();

  const std::pair<const char*, AdScriptRule> kinds[] = {
      {"fill", {"*", "*", "*", AdOutcome::Fill, 0, AdCallbackThread::Worker}},
      {"main", {"*", "*", "*", AdOutcome::Fill, 0, AdCallbackThread::Main}},
      {"nofill", {"*", "*", "*", AdOutcome::NoFill, 0, AdCallbackThread::Worker}},
      {"error", {"*", "*", "*", AdOutcome::Error, 0, AdCallbackThread::Worker}},
  };
  std::vector<std::unique_ptr<IAdsZone>> zones;
  std::vector<AdScriptRule> rules;
  // Makes four zones for one network and type, one per outcome. Each gets its own placement id,
  // such as "AdMob-Banner-nofill", and a rule for that id, so an outcome stays tied to one zone.
  // The eleven calls below give 44 zones, of which 22 fill.
  auto add = [&](auto& adapter, MediationNetwork network, AdType type, auto make) {
    for (const auto& [name, rule] : kinds) {
      const std::string id = ValueName(network) + "-" + ValueName(type) + "-" + name;
      AdScriptRule r = rule;
      r.placement = id;
      rules.push_back(r);
      zones.push_back(make(*adapter, ZoneRecord(network, id)));
    }
  };
  using namespace ZLK::Mediation::Adapters;
  // The tag carries a zone class as a value, so add can take an ordinary callable. The inner
  // lambda needs only the tag's type and captures nothing.
  auto maker = [](auto tag) {
    return [](AbstractMediationNetworkAdapter& a, const MediationZoneData& r) -> std::unique_ptr<IAdsZone> {
      return std::make_unique<typename decltype(tag)::type>(a, r);
    };
  };
  add(admob, MediationNetwork::AdMob, AdType::Banner, maker(std::type_identity<AdMob::AdMobBannerZone>{}));
  add(admob, MediationNetwork::AdMob, AdType::Interstitial, maker(std::type_identity<AdMob::AdMobInterstitialZone>{}));
  add(admob, MediationNetwork::AdMob, AdType::Rewarded, maker(std::type_identity<AdMob::AdMobRewardZone>{}));
  add(orvel, MediationNetwork::OrvelAds, AdType::Banner, maker(std::type_identity<OrvelAds::OrvelAdsBannerZone>{}));
  add(orvel, MediationNetwork::OrvelAds, AdType::Interstitial,
      maker(std::type_identity<OrvelAds::OrvelAdsInterstitialZone>{}));
  add(orvel, MediationNetwork::OrvelAds, AdType::Rewarded, maker(std::type_identity<OrvelAds::OrvelAdsRewardZone>{}));
  add(ironSource, MediationNetwork::IronSource, AdType::Interstitial,
      maker(std::type_identity<IronSource::IronSourceInterstitialZone>{}));
  add(ironSource, MediationNetwork::IronSource, AdType::Rewarded,
      maker(std::type_identity<IronSource::IronSourceRewardZone>{}));
  add(yandex, MediationNetwork::Yandex, AdType::Banner, maker(std::type_identity<Yandex::YandexBannerZone>{}));
  add(yandex, MediationNetwork::Yandex, AdType::Interstitial,
      maker(std::type_identity<Yandex::YandexInterstitialZone>{}));
  add(yandex, MediationNetwork::Yandex, AdType::Rewarded, maker(std::type_identity<Yandex::YandexRewardZone>{}));
  engine::sdk::AdSdk::SetScript(0, rules);
  engine::sdk::AdSdk::SetWaitForCallbacks(false);
  kit.Settle();

  std::mt19937 random(7);
  // Spins until a new event arrives or 64 rounds have passed, then settles in either case. The
  // limit is needed because some answers raise no event: a failed OrvelAds interstitial, for one,
  // is never heard as FailedLoad.
  auto run = [&](size_t before) {
    // The main thread goes on with its frames while the SDK threads answer.
    for (int spin = 0; spin < 64 && kit.events.size() == before; ++spin) {
      // These draws share the generator with the zone picks, and the number of spins depends on
      // thread timing. The fixed seed therefore does not fix which zones are picked.
      for (int y = static_cast<int>(random() % 4); y > 0; --y) std::this_thread::yield();
      Drain();
      // The result is dropped because the read itself is the check: if an SDK thread wrote the
      // state unguarded, ThreadSanitizer would report the race here.
      for (auto& z : zones) (void)z->IsLoaded();
    }
    kit.Settle();
  };
  int shows = 0;
  for (int cycle = 0; cycle < 1000; ++cycle) {
    IAdsZone& zone = *zones[random() % zones.size()];
    if (!zone.IsLoaded()) {
      zone.Load();
      run(kit.events.size());
    }
    // Zones scripted for no fill or error leave here, and so do not count as shows.
    if (!zone.IsLoaded()) continue;
    ++shows;
    if (auto* b = dynamic_cast<IBannerZone*>(&zone)) {
      b->Show();
      b->Hide();
    } else if (auto* i = dynamic_cast<IInterstitialZone*>(&zone)) {
      i->Show("cycle");
    } else if (auto* r = dynamic_cast<IRewardZone*>(&zone)) {
      r->Show("cycle");
    }
    run(kit.events.size());
  }
  kit.Settle();
  EXPECT_TRUE(kit.mainOnly);
  // About half the zones fill, so roughly 500 of the 1000 cycles should show. The low floor leaves
  // room for picks that differ between runs.
  EXPECT_GT(shows, 100);

  // What the SDK said, per callback, network and type.
  std::map<std::string, int> said;
  for (const auto& line : kit.SdkLog("callback")) {
    std::stringstream ss(line);
    std::string kind, what, rest;
    ss >> kind;
    std::getline(ss, rest);
    // Matched as a prefix rather than read word by word, since "no fill" is two words.
    for (const char* w : {"loaded", "no fill", "error", "opened", "rewarded", "closed", "ready"})
      if (rest.rfind(std::string(" ") + w + " ", 0) == 0) {
        // Drops the leading space, the callback name and the space after it, then keeps two words.
        // A rest of " no fill Yandex Rewarded x" is counted under "no fill Yandex Rewarded".
        std::string tail = rest.substr(std::string(w).size() + 2);
        said[std::string(w) + " " + tail.substr(0, tail.find(' ', tail.find(' ') + 1))]++;
      }
  }
  std::map<std::string, int> heard;
  for (const auto& e : kit.events) {
    // Brings an event to the same network and type form: "Loaded AdMob<x> Banner" becomes "Loaded
    // AdMob Banner". For a Reward event whatever follows the id is replaced by "Rewarded".
    std::string kind = e.substr(0, e.find(' '));
    std::string id = e.substr(e.find(' ') + 1);
    const std::string network = id.substr(0, id.find('<'));
    std::string type = id.find(' ') == std::string::npos ? "" : id.substr(id.find(' ') + 1);
    type = type.substr(0, type.find(' '));
    if (kind == "Reward") type = "Rewarded";
    heard[kind + " " + network + (type.empty() ? "" : " " + type)]++;
  }
  auto sum = [&](std::initializer_list<std::string> keys) {
    int n = 0;
    // The count test keeps a key the SDK never logged at 0 without adding it to the map.
    for (const auto& k : keys) n += said.count(k) ? said[k] : 0;
    return n;
  };
  for (const char* type : {"Banner", "Interstitial", "Rewarded"}) {
    for (const char* network : {"AdMob", "OrvelAds", "IronSource", "Yandex"}) {
      SCOPED_TRACE(std::string(network) + " " + type);
      const std::string nt = std::string(network) + " " + type;
      const bool orvelFullScreen = std::string(network) == "OrvelAds" && std::string(type) != "Banner";
      // A load may be logged as loaded or as ready, so both are added. IronSource has no banner
      // zones, and its banner pass compares 0 with 0.
      EXPECT_EQ(heard["Loaded " + nt], sum({"loaded " + nt, "ready " + nt}));
      EXPECT_EQ(heard["FailedLoad " + nt], orvelFullScreen ? 0 : sum({"no fill " + nt, "error " + nt}));
      if (std::string(type) == "Banner") continue;
      EXPECT_EQ(heard["Showed " + nt], sum({"opened " + nt}));
      // For an interstitial both sides become 0, so rewards are compared on the rewarded pass
      // alone.
      EXPECT_EQ(heard["Reward " + std::string(network) + " Rewarded"] * (std::string(type) == "Rewarded"),
                std::string(type) == "Rewarded" ? sum({"rewarded " + nt}) : 0);
      // Yandex closes an interstitial when it is on screen and a rewarded ad at its reward.
      const int closes = std::string(network) != "Yandex"      ? sum({"closed " + nt})
                         : std::string(type) == "Interstitial" ? sum({"opened " + nt})
                                                               : sum({"rewarded " + nt});
      EXPECT_EQ(heard["Closed " + nt], closes);
      // Keeps the equalities above from passing with nothing shown at all.
      EXPECT_GT(heard["Showed " + nt], 0);
    }
  }
  // The zones are disposed, the SDK threads go idle and the queue is drained before the zones are
  // destroyed, so a callback still under way finds its zone alive.
  for (auto& z : zones) z->Dispose();
  engine::sdk::AdSdk::WaitIdle();
  Drain(2);
  zones.clear();
}

}  // namespace
}  // namespace ads_test
