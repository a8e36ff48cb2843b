/*
 * Checks when the rate popup is due, what a rating tap does step by step, and how a feedback mail
 * is put together. The tests share one store: the request checker and the controllers write their
 * keys there, and a later question reads them back, even after Restart. The rating flow runs
 * through the fakes of the fixture, so a test drives it by answering the gate and by switching the
 * connection or the opener. The mail tests go from escaping a single text to the whole address
 * handed to the opener.
 */
#include "analytics/feedback/RateController.h"

#include <gtest/gtest.h>

#include "app/debug/BuildVersionHolder.h"
#include "app/platform/AppPlatform.h"
#include "engine/sdk/LocalNotifications.h"
#include "tests/analytics/feedback/EngagementFixture.h"

namespace {
using Feedback::FeedbackController;
using Feedback::LocalFeedbackRequestChecker;
using Feedback::RateController;

class RateAndFeedbackTest : public analytics_test::EngagementFixture {
 protected:
  // Asking is not a pure query: a true answer also records the cycle in the store. A second call
  // with the same cycle therefore gives false, as the repeated 3 in the first test shows.
  bool AskAtCycle(int cycle) {
    Get<Common::Architecture::SavesService>().SetCycleNumber(cycle);
    return Get<LocalFeedbackRequestChecker>().NeedToShow();
  }
  // Undoes percent escapes byte by byte, so a letter of two UTF-8 bytes comes back whole from two
  // escapes. A plus sign stays a plus sign here, so a space written as plus would fail the round
  // trip.
  static std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      // An escape needs two more characters after the percent sign; a cut-off one at the end is
      // copied as it stands.
      if (s[i] == '%' && i + 2 < s.size()) {
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  }
};

TEST_F(RateAndFeedbackTest, TheRatePopupIsDueOnEveryThirdCycleOncePerCycle) {
  Start();
  // The order matters, since all cases run against one store. Cycle 3 is due once and then closed,
  // 6 opens again, and the jumps from 7 to 9 and from 9 to 12 show that skipped cycles do no harm.
  const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, true},  {3, false}, {4, false},
                                        {5, false}, {6, true},  {7, false}, {9, true},  {12, true}};
  for (auto [cycle, due] : cases) {
    SCOPED_TRACE(cycle);
    EXPECT_EQ(AskAtCycle(cycle), due);
  }
  // Offered in cycle 12, which the push gate shares: that cycle is closed for the other too.
  EXPECT_EQ(store->GetInt("Common.Services.Push"), 12);
  EXPECT_EQ(store->GetInt("Common.Services.Feedback"), 12);
  // Cycle 12 passes this check on a fresh store, as the push tests show, so the refusal here comes
  // from the 12 stored by the rate popup.
  EXPECT_FALSE(Get<Common::PushNotifications::LocalPushRequestChecker>().CheckPushRequest());
}

TEST_F(RateAndFeedbackTest, OpeningTheStorePageOrSendingFeedbackClosesTheGateForGood) {
  Start();
  ASSERT_TRUE(AskAtCycle(3));
  // Empty callbacks are accepted; the flow still runs through to the store page.
  Get<RateController>().RateNow({}, {});
  gate.AnswerRight();
  EXPECT_EQ(opener.opened, std::vector<std::string>{"market://details?id=com.vantrel.toddlepaint"});
  // The default of 1 makes a missing key read as available, so this holds just when a 0 was really
  // written.
  EXPECT_FALSE(store->GetInt("Common.Rate.Available", 1));
  // 6 and 9 are multiples of three and would be due if rating were still available.
  EXPECT_FALSE(AskAtCycle(6));
  EXPECT_FALSE(AskAtCycle(9));

  Restart();
  // The store keeps its values over the restart, so availability is put back by hand. Otherwise
  // the old 0 could explain the refusal in cycle 15, and the test would say nothing about the
  // feedback flag.
  store->SetInt("Common.Rate.Available", 1);
  Start();
  Get<FeedbackController>().SetFeedbackRequestSuccess(true);
  EXPECT_FALSE(AskAtCycle(15));
}

// The rating flow: the gate, then the connectivity check, then the store page. A refused page
// (or an offline device) leaves rating available.
TEST_F(RateAndFeedbackTest, RatingAsksTheGateThenTheNetworkAndCountsOnlyAnOpenedPage) {
  Start();
  std::vector<std::string> steps;
  // Each callback marks one stage passed: the gate answered, the connection found, the page
  // opened. The list then shows how far a run came and in which order.
  auto run = [&] {
    Get<RateController>().RateNow([&] { steps.push_back("gate"); }, [&] { steps.push_back("online"); },
                                  [&] { steps.push_back("opened"); });
  };
  run();
  // Nothing may run before the gate is answered, not even the first callback.
  EXPECT_TRUE(steps.empty());
  connection.online = false;
  gate.AnswerRight();
  // The connection is looked at after the answer, so going offline between tap and answer stops
  // the run at its first stage and shows the transition notice.
  EXPECT_EQ(steps, std::vector<std::string>{"gate"});
  EXPECT_EQ(connection.notices, std::vector<LostInternetMessage>{LostInternetMessage::transition});
  EXPECT_TRUE(opener.opened.empty());
  connection.online = true;
  opener.opens = false;
  steps.clear();
  run();
  gate.AnswerRight();
  // The opener was called but refused, so the third stage is missing and the key checked below
  // stays at its available value.
  EXPECT_EQ(steps, (std::vector<std::string>{"gate", "online"}));
  EXPECT_TRUE(store->GetInt("Common.Rate.Available", 1));
  opener.opens = true;
  steps.clear();
  run();
  gate.AnswerRight();
  EXPECT_EQ(steps, (std::vector<std::string>{"gate", "online", "opened"}));
  EXPECT_FALSE(store->GetInt("Common.Rate.Available", 1));
}

TEST_F(RateAndFeedbackTest, TheRateReminderMarkerIsKnownInAnyLetterCase) {
  for (auto [data, expected] : {std::pair<std::optional<std::string>, bool>{"RateByPush", true},
                                {"ratebypush", true},
                                {"RATEBYPUSH", true},
                                {"RateByPush2", false},
                                {"", false},
                                {std::nullopt, false}}) {
    SCOPED_TRACE(data.value_or("(none)"));
    // Each case is a new run, with the marker put in place before Start makes the services.
    // RateByPush2 shows that the whole text must match, not just its beginning; nullopt means no
    // marker at all.
    Restart();
    engine::sdk::LocalNotifications::SetOpenedFrom(data);
    Start();
    EXPECT_EQ(Get<RateController>().GetOpenedWithRateByPush(), expected);
  }
}

// Spaces reach the mail app as %20, never as plus signs; a typed plus sign stays a plus sign.
TEST_F(RateAndFeedbackTest, TheMailEscapesSpacesAsPercent20AndKeepsATypedPlus) {
  struct Case {
    std::string text, escaped;
  };
  // Escapes are made per UTF-8 byte: ü is C3 BC and ß is C3 9F, so the two letters of the last
  // case become four escapes. The characters & = ? must be escaped too, or they would split the
  // query of the mail address.
  const Case cases[] = {{"two words", "two%20words"},
                        {"1+1", "1%2B1"},
                        {"a&b=c?", "a%26b%3Dc%3F"},
                        {"line\nnext", "line%0Anext"},
                        {"Grüße", "Gr%C3%BC%C3%9Fe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string escaped = FeedbackController::EscapeForMail(c.text);
    EXPECT_EQ(escaped, c.escaped);
    EXPECT_EQ(escaped.find('+'), std::string::npos);
    EXPECT_EQ(Decode(escaped), c.text);
  }
  // The address itself goes in as it is, with its @ sign, while subject and body are escaped.
  EXPECT_EQ(FeedbackController::MailUrl("a@b.example", "Hi there", "x+y"),
            "mailto:a@b.example?subject=Hi%20there&body=x%2By");
}

TEST_F(RateAndFeedbackTest, SubjectAndBodyFillTheirPlacesAndTheMailOpensOnlyOnAndroid) {
  // Fixes the clock before the services start, so the date line of the body can be compared as
  // text.
  engine::WallClock::SetStart(*engine::WallClock::ParseLocal("2025-05-04T09:08:07"));
  Start();
  auto& feedback = Get<FeedbackController>();
  const std::string version = Common::BuildVersionHolder::GetVersion();
  EXPECT_EQ(feedback.GetRateFeedbackSubject(), "Rating: Toddle Paint " + version + " (EN)");
  EXPECT_EQ(feedback.GetFeedbackSubject(), "Feedback: Toddle Paint " + version + " (EN)");
  std::string body = feedback.GetFeedbackBody("");
  // Searching backwards from position 0 can match at the very start alone, so this is a
  // starts-with check.
  EXPECT_EQ(body.rfind("\n---\nDevice: ", 0), 0u) << body;  // the empty user text comes first
  // The match ends at the opening of the UTC bracket, because this test does not fix what follows
  // it.
  EXPECT_NE(body.find("Language: EN\nDate: 2025-05-04 09:08:07 (UTC"), std::string::npos) << body;
  EXPECT_NE(body.find("System: " + feedback.GetOsVersion()), std::string::npos);

  Common::AppPlatform::Set(Common::RuntimePlatform::IPhonePlayer);
  // On this platform the call gives false without reaching the opener, which the empty list
  // confirms. The later false on Android has another cause: the opener was called and refused.
  EXPECT_FALSE(feedback.OpenMailTemplate("a@b.example", "S", "B"));
  EXPECT_TRUE(opener.opened.empty());
  Common::AppPlatform::Set(Common::RuntimePlatform::Android);
  EXPECT_TRUE(feedback.OpenMailTemplate("a@b.example", "S s", "B"));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"mailto:a@b.example?subject=S%20s&body=B"});
  opener.opens = false;
  EXPECT_FALSE(feedback.OpenMailTemplate("a@b.example", "S", "B"));
  size_t lines = 0;
  // Of the three calls, just the successful one used the subject "S s", so a single line shows
  // that it was logged once.
  for (const auto& l : debug.lines) lines += l.find("FEEDBACK: Subject: S s") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

// A translation whose places do not fit gives the English text, never a crash or a half text.
TEST_F(RateAndFeedbackTest, ABrokenTranslatedFormatFallsBackToTheEnglishText) {
  std::string out;
  // Doubled braces stand for one literal brace, so {{x}} comes out as {x} and is not taken for a
  // place.
  EXPECT_TRUE(Feedback::FormatPlaces("{0}-{1} {{x}}", {"a", "b"}, out));
  EXPECT_EQ(out, "a-b {x}");
  // With two values the valid places are 0 and 1, so {2} is out of range. The others are an
  // unclosed brace, a stray closing one, and places that are empty, not a number or negative.
  for (const char* bad : {"{2}", "{0", "0}", "{}", "{a}", "{-1}"})
    EXPECT_FALSE(Feedback::FormatPlaces(bad, {"a", "b"}, out)) << bad;

  texts.LocalizationChange("de", true);
  Start();
  const std::string version = Common::BuildVersionHolder::GetVersion();
  // The subject is still German, so one translation that does not fit leaves the other texts
  // alone.
  EXPECT_EQ(Get<FeedbackController>().GetRateFeedbackSubject(), "Bewertung: Malen " + version + " (DE)");
  EXPECT_TRUE(problems.Contains("does not fit its 4 places; the English text is used")) << problems.Text();
}

}  // namespace
