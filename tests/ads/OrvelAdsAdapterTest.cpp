/*
 * Drives an ad network adapter and its interstitial, reward and banner zones against a scripted ad
 * SDK, and checks both sides: the events the app receives and the calls the SDK records. The kit
 * fills the data holder, starts the adapter and makes watched zones on it. A script is set before
 * the load it should steer, and Settle lets the callbacks arrive before anything is compared. Take
 * hands over the events gathered since it was last called, while SdkLog keeps the calls of the
 * whole run, so its checks look at the last line or count lines.
 */
#include <gtest/gtest.h>

#include "ads/adapters/OrvelAdsAdapter.h"
#include "app/consent/IAskForConsent.h"
#include "content/ZlkDataHolder.h"
#include "tests/ads/AdapterTestKit.h"

namespace ads_test {
namespace {

using namespace ZLK::Mediation::Adapters::OrvelAds;
using engine::sdk::AdCallbackThread;
using engine::sdk::AdOutcome;
using engine::sdk::AdScriptRule;
namespace orvel = engine::sdk::orvel;

// Reports that an answer exists whatever the answer is, so a case with consent false tests a
// refusal and not a question that was never asked.
class Consent : public Advertisment::IAskForConsent {
 public:
  explicit Consent(bool result) : result_(result) {}
  bool ConsentExists() const override { return true; }
  bool ConsentResult() const override { return result_; }
  void SetConsentResult(bool c) override { result_ = c; }
  void ClearValues() override {}

 private:
  bool result_;
};

// A null appId leaves the adapter's record unset, while an empty string creates a record whose
// AppId is empty. The adapter has to cope with both.
void Fill(ZLK::ZlkDataHolder& holder, const char* appId) {
  holder.MediationData = std::make_shared<ZLK::Data::MediationData>();
  holder.MediationData->AdaptersData = std::make_shared<ZLK::Data::MediationAdaptersData>();
  if (appId) {
    holder.MediationData->AdaptersData->OrvelAdsAdapterData = std::make_shared<ZLK::Data::OrvelAdsAdapterData>();
    holder.MediationData->AdaptersData->OrvelAdsAdapterData->AppId = appId;
  }
}

// The holder is declared before the adapter because the adapter's initialiser takes its address;
// in reverse order of destruction the adapter then goes first. The adapter is built while the
// holder is still empty, so Fill has to run before Init.
struct OrvelKit : NetworkKit {
  ZLK::ZlkDataHolder holder;
  std::unique_ptr<OrvelAdsAdapter> adapter = Adapter<OrvelAdsAdapter>(&holder);
  OrvelKit() {
    Fill(holder, "game-7");
    adapter->Init();
  }
  // Watch comes before the zone is handed out, so no event of its first load is missed. The tests
  // keep zones in locals declared after the kit, which destroys them before the adapter they were
  // built on.
  template <typename Z>
  std::unique_ptr<Z> Make(const std::string& id) {
    auto zone = std::make_unique<Z>(*adapter, ZoneRecord(MediationNetwork::OrvelAds, id));
    Watch(*zone);
    return zone;
  }
};

// A rule names the network, the ad type and the placement it applies to, with * matching any,
// followed by the outcome the SDK is to give.
void Script(std::vector<AdScriptRule> rules) { engine::sdk::AdSdk::SetScript(0, std::move(rules)); }

TEST(OrvelAdsAdapter, InitSetsThePositionThenTheConsentThenStartsWithTheGameId) {
  struct Case {
    const char* appId;
    bool consent;
    Strings calls;
  } cases[] = {
      {"game-7",
       false,
       {"call set banner position OrvelAds bottom centre", "call set metadata OrvelAds gdpr.consent=False",
        "call init OrvelAds game-7 test=false per-placement=true"}},
      {"game-8",
       true,
       {"call set banner position OrvelAds bottom centre", "call set metadata OrvelAds gdpr.consent=True",
        "call init OrvelAds game-8 test=false per-placement=true"}},
      {"", false, {}},
      {nullptr, false, {}},
  };
  // The last two rows have no usable id. They still log the initiating line but expect no SDK
  // call, not even the banner position, so the id is checked before the first call goes out.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appId ? c.appId : "no record");
    NetworkKit kit;
    ZLK::ZlkDataHolder holder;
    Fill(holder, c.appId);
    Consent consent(c.consent);
    auto adapter = kit.Adapter<OrvelAdsAdapter>(&holder, &consent);
    adapter->Init();
    kit.Settle();
    EXPECT_EQ(kit.debug.lines, Strings{"DEBUG_ADS: Adapter initiating: OrvelAds"});
    EXPECT_EQ(kit.SdkLog("call"), c.calls);
  }
}

// The SDK tells every listener of every placement, with the id as its dashboard writes it: a
// zone takes a callback whose placement differs from its id in letter case only, and no other.
TEST(OrvelAdsAdapter, ZonesTakeTheirOwnPlacementsIgnoringLetterCase) {
  OrvelKit kit;
  auto mixed = kit.Make<OrvelAdsInterstitialZone>("Orvel-Inter");
  // This id begins with the whole of the first one, so matching by prefix would mark it loaded
  // along with its neighbour.
  auto longer = kit.Make<OrvelAdsInterstitialZone>("orvel-inter-2");
  auto reward = kit.Make<OrvelAdsRewardZone>("ORVEL-REWARD");
  mixed->Load();
  kit.Settle();
  EXPECT_EQ(kit.Take(), (Strings{"Loaded OrvelAds<Orvel-Inter> Interstitial", "OnLoad Orvel-Inter"}));
  EXPECT_EQ(kit.SdkLog("callback").back(), "callback loaded OrvelAds Interstitial Orvel-Inter");
  EXPECT_TRUE(mixed->IsLoaded());
  EXPECT_FALSE(longer->IsLoaded());
  reward->Load();
  kit.Settle();
  EXPECT_EQ(kit.Take(), (Strings{"Loaded OrvelAds<ORVEL-REWARD> Rewarded", "OnLoad ORVEL-REWARD"}));
  EXPECT_TRUE(kit.mainOnly);
  EXPECT_FALSE(mixed->IsLoadingInProgress());

  // The pairs cover what a case-blind comparison can get wrong: a shared prefix of different
  // length, characters that have no case, two empty ids, which count as the same, and equal
  // letters in another order.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } ids[] = {{"abc", "ABC", true}, {"abc", "abcd", false}, {"a-1", "A-1", true}, {"", "", true}, {"ab", "ba", false}};
  for (const auto& c : ids) EXPECT_EQ(SamePlacement(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(OrvelAdsAdapter, FullScreenLoadFailuresReportNothing) {
  // A new kit for each outcome keeps zone and SDK state from one pass out of the next.
  for (AdOutcome outcome : {AdOutcome::NoFill, AdOutcome::Error, AdOutcome::Silent}) {
    OrvelKit kit;
    Script({{"OrvelAds", "*", "*", outcome, 0, AdCallbackThread::Worker}});
    auto interstitial = kit.Make<OrvelAdsInterstitialZone>("i");
    auto reward = kit.Make<OrvelAdsRewardZone>("r");
    interstitial->Load();
    reward->Load();
    kit.Settle();
    // Not even a FailedLoad event is expected here, unlike the banner, whose failed load is
    // reported to the app.
    EXPECT_TRUE(kit.Take().empty()) << engine::sdk::AdSdk::OutcomeName(outcome);
    EXPECT_FALSE(interstitial->IsLoaded());
  }
}

// The reward only for an ad watched to its end; the close in every case; and after the show the
// SDK has the placement again by itself, which reaches the app unasked.
TEST(OrvelAdsAdapter, AShowRewardsOnlyAFinishedAdClosesAlwaysAndTheReadyAfterComesUnasked) {
  // The skipped row differs from the first by the missing Reward line alone. The Loaded and OnLoad
  // entries after Closed belong to the refill, not to the load made before the show.
  struct Case {
    AdType type;
    bool skip;
    Strings events;
  } cases[] = {
      {AdType::Rewarded,
       false,
       {"Showed OrvelAds<r> Rewarded", "Reward OrvelAds<r>", "Closed OrvelAds<r> Rewarded",
        "Loaded OrvelAds<r> Rewarded", "OnLoad r"}},
      {AdType::Rewarded,
       true,
       {"Showed OrvelAds<r> Rewarded", "Closed OrvelAds<r> Rewarded", "Loaded OrvelAds<r> Rewarded", "OnLoad r"}},
      {AdType::Interstitial,
       false,
       {"Showed OrvelAds<r> Interstitial", "Closed OrvelAds<r> Interstitial", "Loaded OrvelAds<r> Interstitial",
        "OnLoad r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ValueName(c.type) + (c.skip ? " skipped" : ""));
    OrvelKit kit;
    std::unique_ptr<IAdsZone> zone;
    if (c.type == AdType::Rewarded) zone = kit.Make<OrvelAdsRewardZone>("r");
    else zone = kit.Make<OrvelAdsInterstitialZone>("r");
    zone->Load();
    kit.Settle();
    // Drops the events of the first load so that the comparison below starts at the show.
    kit.Take();
    // Set in every pass, before the show, so a skip asked for by one row does not carry over to
    // the next.
    orvel::OrvelAdsSdk::SetSkipShows(c.skip);
    // Show is not part of the common zone interface, so the zone is asked which kind it is. Just
    // one of the two casts succeeds, otherwise the events would appear twice.
    if (auto* r = dynamic_cast<IRewardZone*>(zone.get())) r->Show("t");
    if (auto* i = dynamic_cast<IInterstitialZone*>(zone.get())) i->Show("t");
    kit.Settle();
    EXPECT_EQ(kit.Take(), c.events);
    EXPECT_EQ(kit.SdkLog("callback").back(), "callback ready OrvelAds " + ValueName(c.type) + " r unasked");
    EXPECT_TRUE(zone->IsLoaded());
  }
}

TEST(OrvelAdsAdapter, ShowingAPlacementThatIsNotReadyDoesNothing) {
  OrvelKit kit;
  // The load never gets an answer, so the show below meets a zone that has asked for an ad but
  // does not have one.
  Script({{"OrvelAds", "*", "*", AdOutcome::Silent, 0, AdCallbackThread::Worker}});
  auto zone = kit.Make<OrvelAdsRewardZone>("r");
  zone->Load();
  zone->Show("t");
  kit.Settle();
  EXPECT_TRUE(kit.Take().empty());
  // An empty event list alone would not prove that the SDK was left alone, so the calls are
  // searched for a show as well.
  for (const auto& line : kit.SdkLog("call")) EXPECT_EQ(line.find("show"), std::string::npos) << line;
}

// One banner load of this network at a time; the lock ends with the load's answer, so a failed
// banner loads again on the next pass and another zone may load after it.
TEST(OrvelAdsAdapter, OneBannerLoadAtATimeAndTheTurnPassesOnWithTheAnswer) {
  OrvelKit kit;
  // Zone a never hears back and so keeps the turn, c fails, and b has no rule and gets its ad.
  Script({{"OrvelAds", "Banner", "a", AdOutcome::Silent, 0, AdCallbackThread::Worker},
          {"OrvelAds", "Banner", "c", AdOutcome::Error, 0, AdCallbackThread::Worker}});
  auto a = kit.Make<OrvelAdsBannerZone>("a");
  auto b = kit.Make<OrvelAdsBannerZone>("b");
  a->Load();
  b->Load();
  kit.Settle();
  EXPECT_TRUE(kit.Take().empty());
  EXPECT_FALSE(b->IsLoadingInProgress()) << "refused without a request";
  EXPECT_TRUE(kit.adapter->IsAnyBannerLoadStarted());
  int loads = 0;
  // rfind with position 0 tests whether the line starts with the text, and the bool adds 0 or 1.
  // Two zones asked, and one request went out.
  for (const auto& line : kit.SdkLog("call")) loads += line.rfind("call load", 0) == 0;
  EXPECT_EQ(loads, 1);

  // No answer will ever come for a, so the test ends its load by hand, naming the zone that holds
  // the turn.
  kit.adapter->ChangeBannerLoadStatus(a.get(), false);
  auto c = kit.Make<OrvelAdsBannerZone>("c");
  c->Load();
  kit.Settle();
  EXPECT_EQ(kit.Take(), (Strings{"FailedLoad OrvelAds<c> Banner scripted error", "OnFailedLoad c"}));
  // A failed load also destroys the banner on the SDK side, the same call that Hide makes.
  EXPECT_EQ(kit.SdkLog("call").back(), "call banner hide OrvelAds Banner destroy");
  EXPECT_FALSE(kit.adapter->IsAnyBannerLoadStarted());
  b->Load();
  kit.Settle();
  EXPECT_EQ(kit.Take(), (Strings{"Loaded OrvelAds<b> Banner", "OnLoad b"}));
  EXPECT_TRUE(b->IsLoaded());
  c->Load();  // the failed zone's turn comes again
  kit.Settle();
  // Zone b is loaded by now and c still gets its request through, so a loaded banner does not
  // block others the way an unanswered load does.
  EXPECT_EQ(kit.Take(), (Strings{"FailedLoad OrvelAds<c> Banner scripted error", "OnFailedLoad c"}));
}

// The banner reports no show; it stays loaded while shown and paused, and reads as not loaded
// once hidden, since hiding destroys it.
TEST(OrvelAdsAdapter, ABannerStaysLoadedWhileShownAndPausedButNotOnceDestroyed) {
  OrvelKit kit;
  auto zone = kit.Make<OrvelAdsBannerZone>("b");
  zone->Show();
  // The calls made by Init are already in the log, so back() has a line to return even though the
  // zone has done nothing yet.
  EXPECT_TRUE(kit.SdkLog("call").back().find("banner show") == std::string::npos) << "not loaded: no show";
  zone->Load();
  kit.Settle();
  kit.Take();
  zone->Show();
  EXPECT_TRUE(engine::sdk::AdSdk::BannerShowing());
  zone->Pause(true);
  // Pausing hides with keep and Hide hides with destroy. That difference is why the banner can
  // come back after a pause without another load.
  EXPECT_EQ(kit.SdkLog("call").back(), "call banner hide OrvelAds Banner keep");
  zone->Pause(false);
  EXPECT_EQ(kit.SdkLog("call").back(), "call banner show OrvelAds Banner b");
  EXPECT_TRUE(zone->IsLoaded());
  zone->Dispose();
  // Dispose leaves the banner and its loaded state in place; it takes the Hide below to end them.
  EXPECT_TRUE(zone->IsLoaded());
  zone->Hide();
  EXPECT_EQ(kit.SdkLog("call").back(), "call banner hide OrvelAds Banner destroy");
  EXPECT_FALSE(zone->IsLoaded());
  EXPECT_FALSE(engine::sdk::AdSdk::BannerShowing());
  kit.Settle();
  // The load events were taken before the first successful show, so this covers show, pause,
  // resume, dispose and hide, none of which reports to the app.
  EXPECT_TRUE(kit.Take().empty());
}

}  // namespace
}  // namespace ads_test
