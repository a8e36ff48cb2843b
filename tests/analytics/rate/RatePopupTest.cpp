/*
 * Plays the rate popup through from the smile to its end and checks what is reported, opened,
 * stored and closed. A happy smile leads over the gate to the store page, a sad one to the
 * feedback page and its mail, and the close button to a question first. The popup is built from
 * its registered template, while the gate, connection, opener, dialogs and popup manager are
 * fakes. Each test compares the events reported after set-up with the two stored flags, which
 * decide whether the popup may come again.
 */
#include "analytics/rate/RatePopup.h"

#include <gtest/gtest.h>

#include "analytics/feedback/RateController.h"
#include "analytics/popups/EngagementPopupTemplates.h"
#include "app/platform/AppPlatform.h"
#include "engine/core/Prefabs.h"
#include "tests/analytics/feedback/EngagementFixture.h"
#include "ui/popups/PopupManager.h"
#include "ui/textinput/TextLabelInput.h"

namespace {
using Feedback::Rate::BaseRatePopup;

// Counts the closes the popup asks for; nothing is on its stack.
class CountingPopupManager : public PopupManager {
 public:
  // Runs the callback at once, so whatever the popup hangs on its closing happens within the same
  // call.
  void ClosePopup(Action callback = {}) override {
    ++closes;
    if (callback) callback();
  }
  int closes = 0;
};

class RatePopupTest : public analytics_test::EngagementFixture {
 protected:
  void BindPopups(engine::di::Container& c) override {
    // Both types lead to one object: the popup asks for PopupManager, and Closes() reads the
    // counter through the concrete type.
    c.BindAs<CountingPopupManager, PopupManager, CountingPopupManager>().FromNewComponentOnNewGameObject("Popups");
  }
  void SetUp() override {
    EngagementFixture::SetUp();
    Common::AppPlatform::Set(Common::RuntimePlatform::Android);
    Start(3);
    Seconds(0.6);  // the back end is ready and the first launch reported
    // The template has to be registered before its path is looked up below.
    Analytics::EngagementPopupTemplates::Register();
    popup = container->InstantiatePrefabForComponent<BaseRatePopup>(
        engine::Prefabs::Get(Analytics::EngagementPopupTemplates::kRatePopupPath));
    ASSERT_NE(popup, nullptr);
    // One frame passes before the baseline is taken, so events sent during start and the popup's
    // first frame are not counted as its reports.
    Step(1);
    baseline = EventValues().size();
  }
  std::vector<std::string> Reports() {
    // Returns the events added since the baseline, which is why an untouched popup gives an empty
    // list.
    auto all = EventValues();
    return std::vector<std::string>(all.begin() + static_cast<long>(baseline), all.end());
  }
  int Closes() { return Get<CountingPopupManager>().closes; }
  // The defaults here and below describe a fresh store: feedback not done, rating available.
  bool FeedbackDone() { return store->GetInt("Common.FeedbackSuccess", 0) != 0; }
  bool RatingAvailable() { return store->GetInt("Common.Rate.Available", 1) != 0; }

  BaseRatePopup* popup = nullptr;
  size_t baseline = 0;
};

TEST_F(RatePopupTest, TheHappySmileOfflineShowsTheNoticeEachTimeAndReportsNothing) {
  connection.online = false;
  popup->_ratePage->RateResult(true);
  // The second tap must work as the first did, so an offline tap may not mark the popup as
  // clicked. The gate is never asked, since the connection is checked before it.
  popup->_ratePage->RateResult(true);
  EXPECT_EQ(connection.notices.size(), 2u);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(gate.asked, 0);
  EXPECT_FALSE(popup->RateClicked());
  EXPECT_EQ(Closes(), 0);
}

TEST_F(RatePopupTest, TheHappySmileBehindThePassedGateOpensTheStoreAndEndsTheFlow) {
  popup->_ratePage->RateResult(true);
  // The answer is reported at the tap, before the gate is passed; closing and opening the store
  // wait for the answer.
  EXPECT_EQ(Reports(), std::vector<std::string>{"CR_PUSH_RATE=Rate-Agree"});
  EXPECT_EQ(gate.asked, 1);
  EXPECT_EQ(Closes(), 0);
  gate.AnswerRight();
  EXPECT_EQ(Closes(), 1);
  EXPECT_TRUE(popup->RateClicked());
  EXPECT_EQ(opener.opened, std::vector<std::string>{"market://details?id=com.vantrel.toddlepaint"});
  EXPECT_TRUE(FeedbackDone());
  EXPECT_FALSE(RatingAvailable());
  // Once the flow has ended, another tap is ignored and the gate is not asked a second time.
  popup->_ratePage->RateResult(true);
  EXPECT_EQ(gate.asked, 1);
}

// Offline after the gate: the popup is gone but nothing counts as done, so it comes again.
TEST_F(RatePopupTest, GoingOfflineAfterTheGateClosesThePopupButLeavesTheFlowOpen) {
  popup->_ratePage->RateResult(true);
  // The tap itself was made online, so this tests the second connection check, the one after the
  // gate.
  connection.online = false;
  gate.AnswerRight();
  EXPECT_EQ(Closes(), 1);
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_FALSE(FeedbackDone());
  EXPECT_TRUE(RatingAvailable());
}

TEST_F(RatePopupTest, TheSadSmileLeadsToTheFeedbackPageAndItsMailBehindTheGate) {
  popup->_ratePage->RateResult(false);
  popup->_ratePage->RateResult(true);  // during the page change: ignored
  EXPECT_EQ(gate.asked, 0);
  // After 0.3 seconds the change is still under way and the rate page is active; 0.9 seconds in
  // total are enough to finish it.
  Seconds(0.3);
  EXPECT_TRUE(popup->_ratePage->gameObject()->activeSelf());
  Seconds(0.6);
  EXPECT_FALSE(popup->_ratePage->gameObject()->activeSelf());
  EXPECT_TRUE(popup->_feedbackPage->gameObject()->activeSelf());
  popup->_feedbackPage->_textLabelInput->Text("Love it + more colours");
  popup->_feedbackPage->SendFeedback();
  popup->_feedbackPage->SendFeedback();
  EXPECT_EQ(Reports(), std::vector<std::string>{"CR_PUSH_RATE=Rate-Refuse"});
  EXPECT_TRUE(opener.opened.empty());
  gate.AnswerRight();
  ASSERT_EQ(opener.opened.size(), 1u);
  // %3A%20 is the escaped colon and space after the word Rating. The 0 makes this a starts-with
  // check.
  EXPECT_EQ(opener.opened[0].rfind("mailto:support@vantrel.example?subject=Rating%3A%20", 0), 0u) << opener.opened[0];
  // The typed plus arrives as %2B, and the %0A behind the text is the line break that ends the
  // user's words.
  EXPECT_NE(opener.opened[0].find("&body=Love%20it%20%2B%20more%20colours%0A"), std::string::npos) << opener.opened[0];
  EXPECT_TRUE(FeedbackDone());
  // Sending feedback sets its own flag and leaves the rating key alone; either one is enough to
  // keep the popup from being due.
  EXPECT_TRUE(RatingAvailable());
  EXPECT_EQ(Closes(), 1);
  // After a sent mail, neither a further tap nor an answer at the gate may open a second one.
  popup->_feedbackPage->SendFeedback();
  gate.AnswerRight();
  EXPECT_EQ(opener.opened.size(), 1u);
}

// A mail app that does not open: the popup still goes, but nothing counts as sent.
TEST_F(RatePopupTest, AMailThatDidNotOpenIsNotCountedAsSent) {
  opener.opens = false;
  // Calls the handler directly with an empty text, so the feedback page and its change of pages
  // are left out.
  popup->FeedbackSendHandler("");
  gate.AnswerRight();
  // The fake records the attempt even though it refuses, so the 1 shows that the mail was tried.
  EXPECT_EQ(opener.opened.size(), 1u);
  EXPECT_FALSE(FeedbackDone());
  EXPECT_EQ(Closes(), 1);
}

TEST_F(RatePopupTest, ClosingAsksFirstNoKeepsThePopupAndYesRefusesAndCloses) {
  popup->PopupCloseButtonClick();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // A reference into the list of dialogs: it stays valid as long as no further dialog is shown.
  const auto& dialog = dialogs.shown[0];
  EXPECT_EQ(dialog.TitleText, "Attention");
  EXPECT_EQ(dialog.BodyText, "Close without rating?");
  ASSERT_EQ(dialog.Buttons.size(), 2u);
  EXPECT_EQ(dialog.Buttons[0].ButtonLabel, "Stay");
  EXPECT_EQ(dialog.Buttons[1].ButtonLabel, "Close");
  // Button 0 keeps the popup and reports nothing. Pressing button 1 afterwards on the same dialog
  // then shows the other way out.
  dialog.Buttons[0].Action();
  EXPECT_EQ(Closes(), 0);
  EXPECT_TRUE(Reports().empty());
  dialog.Buttons[1].Action();
  EXPECT_EQ(Closes(), 1);
  EXPECT_EQ(Reports(), std::vector<std::string>{"CR_PUSH_RATE=Rate-Refuse"});
  // A refusal writes neither flag, so the popup can come again in a later cycle.
  EXPECT_FALSE(FeedbackDone());
  EXPECT_TRUE(RatingAvailable());
}

}  // namespace
