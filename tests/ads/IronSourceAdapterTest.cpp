/*
 * Checks the IronSource adapter and its interstitial and rewarded zones against a scripted ad SDK.
 * A test makes a kit, starts the adapter with Init, makes zones through the kit and asks them to
 * load or show; Settle lets the SDK's answers arrive, and Take then hands over the events seen
 * since the last Take. Besides those events the tests read the SDK's own call log, which shows
 * what was asked of it and what was not.
 */
#include <gtest/gtest.h>

#include "ads/adapters/IronSourceAdapter.h"
#include "content/ZlkDataHolder.h"
#include "tests/ads/AdapterTestKit.h"

namespace ads_test {
namespace {

using namespace ZLK::Mediation::Adapters::IronSource;
using engine::sdk::AdCallbackThread;
using engine::sdk::AdOutcome;
using engine::sdk::AdScriptRule;

// The holder is declared before the adapter, which receives its address, so the adapter goes
// first. The app id has to be in the holder when the adapter is used: key-1 turns up again in the
// expected init call.
struct IronSourceKit : NetworkKit {
  ZLK::ZlkDataHolder holder;
  std::unique_ptr<IronSourceAdapter> adapter;
  IronSourceKit() {
    holder.MediationData = std::make_shared<ZLK::Data::MediationData>();
    holder.MediationData->AdaptersData = std::make_shared<ZLK::Data::MediationAdaptersData>();
    holder.MediationData->AdaptersData->IronSourceAdapterData = std::make_shared<ZLK::Data::IronSourceAdapterData>();
    holder.MediationData->AdaptersData->IronSourceAdapterData->AppId = "key-1";
    adapter = Adapter<IronSourceAdapter>(&holder);
  }
  // Watch ties the new zone's events to the list that Take returns. The zone refers to the kit's
  // adapter, so it has to be destroyed before the kit, as a local declared after the kit is.
  template <typename Z>
  std::unique_ptr<Z> Make(const std::string& id) {
    auto zone = std::make_unique<Z>(*adapter, ZoneRecord(MediationNetwork::IronSource, id));
    Watch(*zone);
    return zone;
  }
};

TEST(IronSourceAdapter, InitValidatesThenStartsInDemandOnlyModeAndPausesAreForwarded) {
  IronSourceKit kit;
  kit.adapter->Init();
  kit.adapter->OnApplicationPause(true);
  kit.adapter->OnApplicationPause(false);
  kit.Settle();
  EXPECT_EQ(kit.debug.lines, Strings{"DEBUG_ADS: Adapter initiating: IronSource"});
  // The log is compared as a whole, so the order counts: validation before init, then the two
  // pauses as they were made.
  EXPECT_EQ(kit.SdkLog("call"),
            (Strings{"call validate integration IronSource",
                     "call init IronSource demand-only key-1 interstitial,rewardedvideo",
                     "call application paused IronSource true", "call application paused IronSource false"}));
  EXPECT_EQ(IronSourceAdapter::GetBannerPosition(ZLK::BannerPosition::Top), IronSourceAdapter::BannerPosition::Top);
}

// Events are app-wide: every zone hears every instance. Each zone takes only its own instance,
// the ids compared whole, so the instance 12 is not the zone 1's and one reward counts once.
TEST(IronSourceAdapter, EachZoneTakesOnlyTheEventsOfItsOwnInstance) {
  IronSourceKit kit;
  kit.adapter->Init();
  auto i1 = kit.Make<IronSourceInterstitialZone>("1");
  auto i12 = kit.Make<IronSourceInterstitialZone>("12");
  auto r1 = kit.Make<IronSourceRewardZone>("1");
  auto r12 = kit.Make<IronSourceRewardZone>("12");
  // Only the zones of instance 12 load. A comparison by prefix would also find 1 in 12 and mark i1
  // and r1 as loaded.
  i12->Load();
  r12->Load();
  kit.Settle();
  // The interstitial and the rewarded zone share the id 12, yet each load is reported once, under
  // its own type.
  EXPECT_EQ(kit.Take(), (Strings{"Loaded IronSource<12> Interstitial", "OnLoad 12", "Loaded IronSource<12> Rewarded",
                                 "OnLoad 12"}));
  EXPECT_FALSE(i1->IsLoaded());
  EXPECT_FALSE(r1->IsLoaded());
  r12->Show("t");
  kit.Settle();
  EXPECT_EQ(kit.Take(),
            (Strings{"Showed IronSource<12> Rewarded", "Reward IronSource<12>", "Closed IronSource<12> Rewarded"}));
  EXPECT_TRUE(kit.mainOnly);
}

TEST(IronSourceAdapter, LoadOutcomesCarryTheSdkDescription) {
  struct Case {
    AdOutcome outcome;
    Strings interstitial, rewarded;
  } cases[] = {
      {AdOutcome::Fill,
       {"Loaded IronSource<i> Interstitial", "OnLoad i"},
       {"Loaded IronSource<r> Rewarded", "OnLoad r"}},
      {AdOutcome::NoFill,
       {"FailedLoad IronSource<i> Interstitial no fill", "OnFailedLoad i"},
       {"FailedLoad IronSource<r> Rewarded no fill", "OnFailedLoad r"}},
      {AdOutcome::Error,
       {"FailedLoad IronSource<i> Interstitial scripted error", "OnFailedLoad i"},
       {"FailedLoad IronSource<r> Rewarded scripted error", "OnFailedLoad r"}},
      {AdOutcome::Silent, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::sdk::AdSdk::OutcomeName(c.outcome));
    IronSourceKit kit;
    kit.adapter->Init();
    // The wildcards make the rule hold for both zones of this case, and the answers come on a
    // worker thread.
    engine::sdk::AdSdk::SetScript(0, {{"IronSource", "*", "*", c.outcome, 0, AdCallbackThread::Worker}});
    auto i = kit.Make<IronSourceInterstitialZone>("i");
    auto r = kit.Make<IronSourceRewardZone>("r");
    i->Load();
    kit.Settle();
    EXPECT_EQ(kit.Take(), c.interstitial);
    r->Load();
    kit.Settle();
    EXPECT_EQ(kit.Take(), c.rewarded);
    // A silent SDK never answers, so the zone is still waiting after Settle; the other three
    // outcomes, failures included, end the load.
    EXPECT_EQ(i->IsLoadingInProgress(), c.outcome == AdOutcome::Silent);
    EXPECT_EQ(r->IsLoaded(), c.outcome == AdOutcome::Fill);
  }
}

TEST(IronSourceAdapter, AShownInterstitialIsNotLoadedAtOnceAndAFailedShowIsReported) {
  IronSourceKit kit;
  kit.adapter->Init();
  auto zone = kit.Make<IronSourceInterstitialZone>("i");
  zone->Load();
  kit.Settle();
  kit.Take();
  ASSERT_TRUE(zone->IsLoaded());
  // Starts as true so that the check below also fails if OnShowed is never raised.
  bool loadedAtOpen = true;
  kit.behavior.OnShowed.Add([&](std::string, AdType, std::string) { loadedAtOpen = zone->IsLoaded(); });
  // Show can now return before the SDK's callbacks have run, so the next check sees what the zone
  // did on its own.
  engine::sdk::AdSdk::SetWaitForCallbacks(false);
  zone->Show("t");
  EXPECT_FALSE(zone->IsLoaded()) << "before the SDK has said anything";
  kit.Settle();
  EXPECT_FALSE(loadedAtOpen);
  EXPECT_EQ(kit.Take(), (Strings{"Showed IronSource<i> Interstitial", "Closed IronSource<i> Interstitial"}));

  // The closed ad is used up, so the second half needs a new load before it can show again.
  engine::sdk::AdSdk::SetWaitForCallbacks(true);
  zone->Load();
  kit.Settle();
  kit.Take();
  // Set only after the load has filled, so that it is the show that fails and not the load.
  engine::sdk::AdSdk::SetScript(0, {{"IronSource", "*", "*", AdOutcome::NoFill, 0, AdCallbackThread::Worker}});
  zone->Show("t");
  kit.Settle();
  EXPECT_EQ(kit.Take(), Strings{"FailedShowed IronSource<i> Interstitial"});
}

TEST(IronSourceAdapter, ARewardedZoneFollowsTheSdkAndDoesNotReloadAnAvailableAd) {
  IronSourceKit kit;
  kit.adapter->Init();
  auto zone = kit.Make<IronSourceRewardZone>("r");
  zone->Load();
  kit.Settle();
  kit.Take();
  // The ad is already available: the zone raises no event and sends the SDK no second load.
  zone->Load();
  kit.Settle();
  EXPECT_TRUE(kit.Take().empty());
  int loads = 0;
  // rfind with position 0 tests whether the line begins with the text, and the comparison adds 1
  // or 0.
  for (const auto& line : kit.SdkLog("call")) loads += line.rfind("call load", 0) == 0;
  EXPECT_EQ(loads, 1);
  // A load that was skipped must not leave the zone waiting for an answer that will not come.
  EXPECT_FALSE(zone->IsLoadingInProgress());
  zone->Show("t");
  kit.Settle();
  EXPECT_FALSE(zone->IsLoaded());
  zone->Show("t");  // nothing available: nothing asked
  kit.Settle();
  // Covers both shows since the last Take: a single set of events means that the second show added
  // nothing.
  EXPECT_EQ(kit.Take(),
            (Strings{"Showed IronSource<r> Rewarded", "Reward IronSource<r>", "Closed IronSource<r> Rewarded"}));
}

}  // namespace
}  // namespace ads_test
