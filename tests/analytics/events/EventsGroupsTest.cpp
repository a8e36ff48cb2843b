/*
 * Checks which event each reporting group writes for each action, and which actions write none.
 * SetUp brings the app to the point where the back end is ready and the first-launch report is
 * out, then notes how many values the log holds. Tests act through the events sender or through
 * the bound ad events and compare what was added after that mark. The groups share the current
 * screen, which the funnel group sets and the ad group puts into its values, so the order of steps
 * within a test matters.
 */
#include "analytics/events/EventsGroups.h"

#include <gtest/gtest.h>

#include "tests/analytics/AnalyticsFixture.h"

namespace {
using Advertisment::AdType;
using Analytics::CrPushRateEventsGroup;

// Needs no code of its own: the tests fire the inherited OnShowed and OnClicked events themselves,
// in place of a real ad service.
class FakeAds : public Advertisment::IAdvertismentEvents {};

class EventsGroupsTest : public analytics_test::AnalyticsFixture {
 protected:
  // Start calls this before it installs the analytics bindings, so the ad events are already bound
  // when the services are created.
  void BindMore(engine::di::Container& c) override {
    c.BindAs<FakeAds, Advertisment::IAdvertismentEvents>().FromInstance(&ads);
  }
  // The base part goes first because it creates the data folder and the preference store. The zero
  // delay is set before Start, and the two steps after it let the service become ready, so events
  // in the tests are written at once.
  void SetUp() override {
    AnalyticsFixture::SetUp();
    engine::sdk::AnalyticsSdk::Configure(0, false);
    Start();
    Step(2);
    sender = &Get<Analytics::BaseEventsSender>();
    Seconds(1);  // past the first-launch report
    baseline = EventValues().size();
  }
  // Leaves the baseline where it is, so repeated calls return a growing list; a test that wants a
  // fresh start sets the baseline again.
  std::vector<std::string> Sent() {
    auto all = EventValues();
    return std::vector<std::string>(all.begin() + static_cast<long>(baseline), all.end());
  }
  // As a member of the derived class this goes before the fixture's own members, but TearDown has
  // reset the container by then, so the services bound to it are gone first.
  FakeAds ads;
  Analytics::BaseEventsSender* sender = nullptr;
  size_t baseline = 0;
};

TEST_F(EventsGroupsTest, EveryGroupSendsItsValuesUnderItsTitle) {
  using Action = CrPushRateEventsGroup::ActionType;
  struct Case {
    std::function<void(Analytics::BaseEventsSender&)> send;
    std::vector<std::string> values;
  };
  // An empty value list means that the action must write nothing: a screen with no mapping, an
  // empty id, and continuing a screen instead of starting it.
  const std::vector<Case> cases = {
      {[](auto& s) { s.FunnelsEventsGroup()->StartScreen(LevelId::MainMenu); }, {"Funnels=MainMenu_start"}},
      {[](auto& s) { s.FunnelsEventsGroup()->StartScreen(LevelId::SelectCharacter); },
       {"Funnels=SelectCharacter_start"}},
      {[](auto& s) { s.FunnelsEventsGroup()->StartScreen(LevelId::Coloring); }, {"Funnels=Coloring_start"}},
      {[](auto& s) { s.FunnelsEventsGroup()->StartScreen(LevelId::CharacterInteraction); },
       {"Funnels=CharacterInteraction_start"}},
      {[](auto& s) { s.FunnelsEventsGroup()->StartScreen(LevelId::Logo); }, {}},
      {[](auto& s) { s.ReportScreen("Coloring_Vorlo_Item2"); }, {"Funnels=Coloring_Vorlo_Item2_start"}},
      {[](auto& s) { s.ReportScreen(""); }, {}},
      {[](auto& s) { s.FunnelsEventsGroup()->ContinueScreen("MainMenu"); }, {}},
      {[](auto& s) { s.ZlkEventsGroup()->ShowAd("interstitial_featured"); }, {"CTR_ZLK=interstitial_featured-Show"}},
      {[](auto& s) { s.ZlkEventsGroup()->ClickAd("banner_backfill"); }, {"CTR_ZLK=banner_backfill-Click"}},
      {[](auto& s) { s.ZlkEventsGroup()->ShowIcon("Small"); }, {"CTR_ZLK=Small-Show"}},
      {[](auto& s) { s.ZlkEventsGroup()->ClickIcon("WinPopup"); }, {"CTR_ZLK=WinPopup-Click"}},
      {[](auto& s) { s.PushRateEventsGroup()->LogPushAction(Action::Open); }, {"CR_PUSH_RATE=Push-Open"}},
      {[](auto& s) { s.PushRateEventsGroup()->LogPushAction(Action::Agree); }, {"CR_PUSH_RATE=Push-Agree"}},
      {[](auto& s) { s.PushRateEventsGroup()->LogPushAction(Action::Refuse); }, {"CR_PUSH_RATE=Push-Refuse"}},
      {[](auto& s) { s.PushRateEventsGroup()->LogRateAction(Action::Open); }, {"CR_PUSH_RATE=Rate-Open"}},
      {[](auto& s) { s.PushRateEventsGroup()->LogRateAction(Action::Agree); }, {"CR_PUSH_RATE=Rate-Agree"}},
      {[](auto& s) { s.PushRateEventsGroup()->LogRateAction(Action::Refuse); }, {"CR_PUSH_RATE=Rate-Refuse"}},
      {[](auto& s) {
         // Called twice on purpose. The single expected value shows that the second call is
         // ignored; the same holds for End below.
         s.FtueEventsGroup()->Begin();
         s.FtueEventsGroup()->Begin();
       },
       {"FTUE=ftue_begin"}},
      {[](auto& s) {
         s.FtueEventsGroup()->End();
         s.FtueEventsGroup()->End();
       },
       {"FTUE=ftue_end"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // All cases run on one sender and one log, so each moves the mark past what the cases before
    // it wrote.
    baseline = EventValues().size();
    cases[i].send(*sender);
    EXPECT_EQ(Sent(), cases[i].values);
  }
}

TEST_F(EventsGroupsTest, ScreenIdsFollowStartContinueAndSetButNotUnmappedOrEmptyStarts) {
  auto* funnels = sender->FunnelsEventsGroup();
  int changes = 0;
  funnels->OnChangeScreen.Add([&changes] { ++changes; });
  EXPECT_EQ(sender->CurrentScreenId(), "");
  funnels->StartScreen(LevelId::MainMenu);
  funnels->StartScreen(LevelId::Logo);
  funnels->StartScreen("");
  EXPECT_EQ(sender->CurrentScreenId(), "MainMenu");
  // Starting Logo and starting an empty id neither changed the screen nor raised the event.
  EXPECT_EQ(changes, 1);
  funnels->ContinueScreen(LevelId::SelectCharacter);
  // Continuing a screen sends no event, as the table above shows, yet it does move the current id.
  EXPECT_EQ(sender->CurrentScreenId(), "SelectCharacter");
  funnels->SetScreen("");
  EXPECT_EQ(sender->CurrentScreenId(), "");
  // One change each from MainMenu, SelectCharacter and the final empty id. SetScreen accepts an
  // empty id, which StartScreen ignores.
  EXPECT_EQ(changes, 3);
}

TEST_F(EventsGroupsTest, AdsEventsCountShowsAndClicksPerPlacementOnTheCurrentScreen) {
  auto* ads_ = sender->AdsEventsGroup();
  ASSERT_NE(ads_, nullptr);
  sender->FunnelsEventsGroup()->StartScreen(LevelId::SelectCharacter);
  // Moves the mark past the event that StartScreen has just written.
  baseline = EventValues().size();
  ads.OnShowed.Invoke("Rewarded", AdType::Rewarded, "");
  ads.OnShowed.Invoke("Rewarded", AdType::Rewarded, "hint");
  ads.OnShowed.Invoke("Inter", AdType::Interstitial, "level");
  ads.OnShowed.Invoke("Banner", AdType::Banner, "");
  ads.OnShowed.Invoke("?", AdType::Unknown, "x");
  ads.OnClicked.Invoke("Inter", AdType::Interstitial);
  ads.OnClicked.Invoke("Banner", AdType::Banner);
  // Seven calls give four values. The two rewarded shows yield one, recorded as a click. The
  // interstitial click stands before the banner show, so it comes from the interstitial being
  // shown; its later OnClicked adds nothing. The unknown type is dropped.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "CR_ADS=SelectCharacter-rewarded-click", "CR_ADS=SelectCharacter-interstitial-click",
                        "CR_ADS=SelectCharacter-banner-show", "CR_ADS=SelectCharacter-banner-click"}));
  sender->FunnelsEventsGroup()->StartScreen(LevelId::MainMenu);
  baseline = EventValues().size();
  ads_->ShowAdElement(AdType::Interstitial);
  ads_->ShowAdElement(AdType::Interstitial);
  ads_->ShowAdElement(AdType::Banner);
  // The repeated interstitial element counts once on this screen, and the banner element writes
  // nothing through this call.
  EXPECT_EQ(Sent(), std::vector<std::string>{"CR_ADS=MainMenu-interstitial-show"});
  // Setting the screen again, even to the same id, lets the interstitial element be counted once
  // more, which makes the total 2.
  sender->FunnelsEventsGroup()->SetScreen("MainMenu");
  ads_->ShowAdElement(AdType::Interstitial);
  EXPECT_EQ(Sent().size(), 2u);
}

}  // namespace
