/*
 * Drives the crosspromo zones end to end, with only the on-screen views replaced by a stub. The
 * fixture sets up a real CrosspromoController over that stub, and Make builds an adapter and a
 * zone from the same tables the mediation uses. A test loads or shows a zone, then raises the
 * views' OnShow and OnHide by hand; what the zone makes of them comes out at the shared
 * MediationAdBehavior, where Heard turns it into text. A zone refers to its adapter, which the
 * fixture keeps, so zones live in the test body and go first.
 */
#include "ads/CrosspromoZones.h"

#include <gtest/gtest.h>

#include "ads/MediationAdBehavior.h"

#include <string>
#include <vector>

#include "content/ZlkDataHolder.h"
#include "content/crosspromo/CrosspromoController.h"
#include "content/crosspromo/ICrosspromoAdsViewController.h"
#include "engine/core/World.h"

namespace ZLK::Mediation::Adapters::Crosspromo {
namespace {
using namespace ZLK::Crosspromo::AdsView;

// One Group object serves as all four views. Its Show only counts and raises no event, so a zone
// hears of a show or a hide only when a test invokes OnShow or OnHide itself.
class Views : public ICrosspromoAdsViewController {
 public:
  struct Group : ICrosspromoBannerGroupView,
                 ICrosspromoInterstitialGroupView,
                 ICrosspromoRewardGroupView,
                 ICrosspromoIconGroupView {
    int shows = 0;
    void Show(MediationNetwork, SpritePtr) override { ++shows; }
    void Show(MediationNetwork, const std::string&) override { ++shows; }
    void Show(MediationNetwork, const std::string&, SpritePtr, const std::string&) override { ++shows; }
    void Show(SpritePtr, const std::string&, std::function<void()>, std::function<void()>) override { ++shows; }
    void SetPause(bool) override {}
    void Hide() override {}
    // Stays false even after a Show, so nothing in these tests may depend on a view saying that it
    // is open.
    bool IsShowed() const override { return false; }
  } group;
  ICrosspromoBannerGroupView& BannerGroupView() override { return group; }
  ICrosspromoInterstitialGroupView& InterstitialGroupView() override { return group; }
  ICrosspromoRewardGroupView& RewardGroupView() override { return group; }
  ICrosspromoIconGroupView& IconGroupView() override { return group; }
  void RefreshState() override {}
  void ShowZlkParentControl() override {}
};

class CrosspromoZonesTest : public ::testing::Test {
 protected:
  CrosspromoZonesTest() {
    // The app's record, with back-fill switched on, is in the holder before the controller is
    // given the holder and initialized.
    auto own = std::make_shared<Data::AppInfoData>();
    own->MediationModulesStatuses = std::make_shared<Data::MediationModulesStatuses>();
    own->MediationModulesStatuses->CrosspromoBackFill = true;
    holder.SetAppInfoData(own);
    // The component belongs to its game object in the world; controller only borrows it. The
    // destructor disposes it in its body, when the world, the holder and the views it was given
    // are all still alive.
    controller = world.CreateGameObject("CrosspromoController")->AddComponent<ZLK::Crosspromo::CrosspromoController>();
    ZLK::Crosspromo::CrosspromoServices s;
    s.zlkDataHolder = &holder;
    s.adsViewController = &views;
    controller->Set(s);
    controller->Initialize();
    RegisterClasses(controller);
  }
  ~CrosspromoZonesTest() override { controller->Dispose(); }

  // Finds the network's class name in the dictionary, creates an adapter from it and stores that
  // in adapters, since the returned zone works through a reference to it. Each call adds an
  // adapter of its own, so two zones of one network do not share one.
  std::unique_ptr<IAdsZone> Make(MediationNetwork network, AdType type, const std::string& zoneId = "z") {
    for (const auto& [n, name] : AdaptersData::AdaptersDictionary())
      if (n == network) adapters.push_back((*AdaptersData::GetAdapterType(name))());
    AdapterServices services;
    services.mediationAdBehavior = &behavior;
    // Attached before the zone is made, so that the zone's reports have a behaviour to go to.
    adapters.back()->Attach(services);
    const ZoneMaker* make = AdaptersData::GetZoneType(network, type);
    EXPECT_NE(make, nullptr);
    Data::MediationZoneData record;
    record.Network = network;
    record.DefaultZoneId = zoneId;
    return (*make)(*adapters.back(), record);
  }

  // Members are destroyed from the bottom up: the adapters go first, while the behaviour they
  // report to and the world still stand.
  engine::World world;
  ZlkDataHolder holder;
  Views views;
  ZLK::Crosspromo::CrosspromoController* controller = nullptr;
  MediationAdBehavior behavior;
  std::vector<std::unique_ptr<AbstractMediationNetworkAdapter>> adapters;
};

// What the mediation's ad behaviour hears, in order.
struct Heard {
  // The handlers capture this, so a Heard must not move or go away while the behaviour can still
  // raise events.
  explicit Heard(MediationAdBehavior& b) {
    b.OnShowed.Add([this](const std::string& id, AdType, const std::string&) { events.push_back("showed " + id); });
    b.OnRewardRecieved.Add([this](const std::string& id, const std::string&) { events.push_back("reward " + id); });
    b.OnClosed.Add([this](const std::string& id, AdType) { events.push_back("closed " + id); });
  }
  std::vector<std::string> events;
};

// Make returns the general zone type, so the kind is found by casting: a banner's Show takes no
// tag, the other takes one. The back-fill interstitial case counts on its zone passing the second
// cast, because that zone subscribes only when shown.
void ShowZone(IAdsZone& zone) {
  if (auto* banner = dynamic_cast<IBannerZone*>(&zone)) banner->Show();
  else if (auto* reward = dynamic_cast<IRewardZone*>(&zone)) reward->Show("tag");
}

// A back-fill interstitial zone whose ad is ready answers a load inside the call; a featured one
// without any list answers a failed load the same way.
TEST_F(CrosspromoZonesTest, ALoadIsAnsweredInsideTheCall) {
  struct Case {
    MediationNetwork network;
    bool loaded;
  } cases[] = {{MediationNetwork::CrosspromoBackFill, true}, {MediationNetwork::CrosspromoFeatured, false}};
  for (const Case& c : cases) {
    auto zone = Make(c.network, AdType::Interstitial);
    int loads = 0, fails = 0;
    zone->OnLoad.Add([&] { ++loads; });
    zone->OnFailedLoad.Add([&] { ++fails; });
    zone->Load();
    // Checked straight after Load with no frame or drain between, so an answer that came later
    // would count as none.
    EXPECT_EQ(loads, c.loaded ? 1 : 0);
    EXPECT_EQ(fails, c.loaded ? 0 : 1);
    EXPECT_EQ(zone->IsLoaded(), c.loaded);
    EXPECT_FALSE(zone->IsLoadingInProgress());
    EXPECT_EQ(zone->ZoneData().ZoneId, "z");
  }
}

// The featured banner zone subscribes at its first load, the others at their first show.
TEST_F(CrosspromoZonesTest, TheFeaturedBannerSubscribesAtItsFirstLoadTheOthersAtTheirFirstShow) {
  auto featuredBanner = Make(MediationNetwork::CrosspromoFeatured, AdType::Banner);
  auto backFillRewarded = Make(MediationNetwork::CrosspromoBackFill, AdType::Rewarded);
  // Both zones are loaded alike, so the difference checked next comes from their kind and not from
  // what was done to them.
  featuredBanner->Load();
  backFillRewarded->Load();
  EXPECT_TRUE(dynamic_cast<CrosspromoZone*>(featuredBanner.get())->Subscribed());
  EXPECT_FALSE(dynamic_cast<CrosspromoZone*>(backFillRewarded.get())->Subscribed());
  dynamic_cast<IRewardZone*>(backFillRewarded.get())->Show("tag");
  EXPECT_TRUE(dynamic_cast<CrosspromoZone*>(backFillRewarded.get())->Subscribed());
}

// The views report a show and a hide of one ad type and network; a shown zone passes them through
// its adapter to the mediation's ad behaviour. A hidden rewarded ad gives its reward before it
// closes; the other kinds only close; the views' events of another kind reach no zone.
TEST_F(CrosspromoZonesTest, AShownZoneReportsTheShowAndAHiddenRewardedOneTheRewardThenTheClose) {
  struct Case {
    const char* name;
    MediationNetwork network;
    AdType type;
    AdType viewType;
    MediationNetwork viewNetwork;
    std::vector<std::string> heard;
  } cases[] = {
      {"back-fill rewarded",
       MediationNetwork::CrosspromoBackFill,
       AdType::Rewarded,
       AdType::Rewarded,
       MediationNetwork::CrosspromoBackFill,
       {"showed CrosspromoBackFill<z>", "reward CrosspromoBackFill<z>", "closed CrosspromoBackFill<z>"}},
      {"featured rewarded",
       MediationNetwork::CrosspromoFeatured,
       AdType::Rewarded,
       AdType::Rewarded,
       MediationNetwork::CrosspromoFeatured,
       {"showed CrosspromoFeatured<z>", "reward CrosspromoFeatured<z>", "closed CrosspromoFeatured<z>"}},
      {"back-fill interstitial",
       MediationNetwork::CrosspromoBackFill,
       AdType::Interstitial,
       AdType::Interstitial,
       MediationNetwork::CrosspromoBackFill,
       {"showed CrosspromoBackFill<z>", "closed CrosspromoBackFill<z>"}},
      {"featured banner",
       MediationNetwork::CrosspromoFeatured,
       AdType::Banner,
       AdType::Banner,
       MediationNetwork::CrosspromoFeatured,
       {"showed CrosspromoFeatured<z>", "closed CrosspromoFeatured<z>"}},
      {"the other network's rewarded ad",
       MediationNetwork::CrosspromoBackFill,
       AdType::Rewarded,
       AdType::Rewarded,
       MediationNetwork::CrosspromoFeatured,
       {}},
      {"another ad type of the same network",
       MediationNetwork::CrosspromoBackFill,
       AdType::Rewarded,
       AdType::Interstitial,
       MediationNetwork::CrosspromoBackFill,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto zone = Make(c.network, c.type);
    // The show comes before anyone listens and the stub view raises nothing, so the events
    // compared below stem only from the two Invoke calls.
    ShowZone(*zone);
    Heard heard(behavior);
    // In the last two cases the zone is a shown back-fill rewarded one, but the event names the
    // featured network or the interstitial type; the list must stay empty.
    views.OnShow.Invoke(c.viewType, c.viewNetwork);
    views.OnHide.Invoke(c.viewType, c.viewNetwork);
    EXPECT_EQ(heard.events, c.heard);
    // The zone goes before the next case; its subscription to the shared ad must die with it.
    zone.reset();
    // The behaviour belongs to the fixture and outlives this pass of the loop, while heard does
    // not; the handlers that point into it have to go before the next case raises events.
    behavior.OnShowed.Clear();
    behavior.OnRewardRecieved.Clear();
    behavior.OnClosed.Clear();
  }
}

// Two back-fill rewarded zones wrap the same ad: once both were shown, one hide reaches both, and
// the app hears two rewards.
TEST_F(CrosspromoZonesTest, TwoShownRewardedZonesOfOneAdEachReportItsReward) {
  // Different zone ids keep the two apart in the text, since network and type are the same.
  auto first = Make(MediationNetwork::CrosspromoBackFill, AdType::Rewarded, "a");
  auto second = Make(MediationNetwork::CrosspromoBackFill, AdType::Rewarded, "b");
  ShowZone(*first);
  ShowZone(*second);
  Heard heard(behavior);
  // No OnShow was raised, and the rewards still come: the hide alone is enough for a zone that was
  // shown. Zone a gives its reward and closes before b hears anything, which is the order in which
  // they were shown.
  views.OnHide.Invoke(AdType::Rewarded, MediationNetwork::CrosspromoBackFill);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"reward CrosspromoBackFill<a>", "closed CrosspromoBackFill<a>",
                                                    "reward CrosspromoBackFill<b>", "closed CrosspromoBackFill<b>"}));
}

}  // namespace
}  // namespace ZLK::Mediation::Adapters::Crosspromo
