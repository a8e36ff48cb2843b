/*
 * Checks that the link to a video channel opens only after a grown-up's arithmetic question is
 * answered, and then only for an allowed address. A press on the link goes to the gate, the gate
 * puts its question on the cross-promotion view, and a right answer on that view lets the waiting
 * action run through the connection check to the URL opener. The fakes for connection and opener
 * record calls and answer at once, so results can be read straight after an answer without
 * stepping a clock. The data holder and the online flag are filled before the link is pressed.
 * Other cases cover the back key, the scene button, and a view that has no gate.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/connectivity/IInternetConnection.h"
#include "app/parental/MathParentalControl.h"
#include "content/ZlkDataHolder.h"
#include "content/parental/ZlkParentalControlView.h"
#include "content/social/YoutubeController.h"
#include "content/social/YoutubeOpenButton.h"
#include "engine/core/CurrentWorld.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/text/TextLabel.h"
#include "support/LogCapture.h"
#include "tests/content/crosspromo/CrosspromoViewsFixture.h"
#include "tests/ui/localization/FakeLocalization.h"
#include "ui/parental/ZlkParentalControl.h"

namespace ZLK::Crosspromo::AdsView::testing {
namespace {

// Stands in for the network: `online` picks the outcome and `lost` records the messages that would
// have been shown.
class FakeConnection : public Common::Connectivity::IInternetConnection {
 public:
  bool IsInternetExists() const override { return online; }
  // Calls back before it returns. Offline, it runs `onFail` first and then records the message
  // itself, so one failed check adds exactly one entry to `lost`. Either callback may be empty.
  void CheckConnection(std::function<void()> onSuccess, std::function<void()> onFail,
                       LostInternetMessage kind) override {
    if (online) {
      if (onSuccess) onSuccess();
      return;
    }
    if (onFail) onFail();
    ShowLostInternetMessage(kind, {});
  }
  // The callback parameter is dropped, so nothing that waits for the message to be closed will run
  // under this fake.
  void ShowLostInternetMessage(LostInternetMessage kind, std::function<void()>) override { lost.push_back(kind); }
  bool online = true;
  std::vector<LostInternetMessage> lost;
};

class FakeOpener : public engine::IUrlOpener {
 public:
  // Reports success for whatever it is given; an address that should be refused must be stopped
  // before it gets here, and `opened` shows whether it was.
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

struct LinkCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> perLanguage;  // code, address
  std::string common;
  bool online;
  std::string opens;  // "" when nothing may open
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// The gate asks on the cross-promotion canvas (its framework mode), as the app is set up.
class ChannelLinkGate : public CrosspromoViewsFixture {
 protected:
  // The base set-up runs first because `controller_` is used right after it. The view is then
  // wired to this fixture's gate and texts, which must happen before a question is asked.
  void SetUp() override {
    CrosspromoViewsFixture::SetUp();
    view_ = controller_->_parentalControlView;
    ASSERT_NE(view_, nullptr);
    view_->_parentalControl = &gate_;
    view_->_localizationController = &localization_;
  }

  // Answers the current question wrongly (`right` false) or rightly through the view's controls.
  void AnswerOnScreen(bool right) {
    const std::vector<int>& choices = view_->choices();
    ASSERT_FALSE(choices.empty());
    // Needs a question to be up: the answer is dereferenced without a check.
    int answer = *gate_.CurrentAnswer();
    // Picks the first choice whose correctness equals `right`. With answer 7 and choices 5, 7, 9,
    // `right` false takes 5 (index 0) and `right` true takes 7 (index 1).
    auto it = std::find_if(choices.begin(), choices.end(), [&](int v) { return (v == answer) == right; });
    ASSERT_NE(it, choices.end());
    view_->Answer(static_cast<size_t>(it - choices.begin()));
  }

  // Borrowed from `controller_` in SetUp. Members are built in declaration order, so `presenter_`
  // below already exists when `gate_` takes its address.
  ParentalControl::ZlkParentalControlView* view_ = nullptr;
  ::ParentalControl::ZlkParentalControl presenter_{[this] { controller_->ShowZlkParentControl(); }};
  ::ParentalControl::MathParentalControl gate_{nullptr, nullptr, &presenter_};
  test_support::FakeLocalizationController localization_{{{"en", {{"Popup.ParentalControl.Title", "For grown-ups"}}}}};
  FakeConnection connection_;
  FakeOpener opener_;
  ZlkDataHolder holder_;
};

class ChannelLink : public ChannelLinkGate, public ::testing::WithParamInterface<LinkCase> {};

// The gate's checks run for each row, even one with no usable address: the question comes up
// first, and the address and the connection matter only after the right answer.
TEST_P(ChannelLink, TheChannelOpensBehindTheCanvasGateOnlineAndOnlySafeAddresses) {
  const LinkCase& c = GetParam();
  auto info = std::make_shared<Data::AppInfoData>();
  info->CommonInfo = std::make_shared<Data::CommonInfo>();
  info->CommonInfo->YouTubeUrl = c.common;
  info->AppLocalizationData = std::make_shared<Data::AppLocalizationData>();
  for (const auto& [code, url] : c.perLanguage) {
    Data::AppLocalization l;
    l.LanguageCode = code;
    l.YouTubeUrl = url;
    info->AppLocalizationData->List.push_back(l);
  }
  holder_.AppInfoData = info;
  connection_.online = c.online;
  // The link holds pointers to the fixture's members, and this local goes away before they do.
  Social::Youtube::YoutubeController youtube(&connection_, &localization_, &holder_, &gate_, &opener_);

  youtube.TransitionToChannel();
  ASSERT_TRUE(view_->gameObject()->activeSelf());
  EXPECT_EQ(view_->_titleLabel->text(), "For grown-ups");
  EXPECT_EQ(view_->_questionLabel->text(), gate_.Question());
  // Input outside the gate stays blocked while the question is up; the matching release is checked
  // after the right answer.
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());

  AnswerOnScreen(false);
  EXPECT_TRUE(view_->gameObject()->activeSelf());
  EXPECT_EQ(view_->_questionLabel->text(), gate_.Question());  // the new question
  EXPECT_TRUE(opener_.opened.empty());

  AnswerOnScreen(true);
  EXPECT_FALSE(view_->gameObject()->activeSelf());
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  if (c.opens.empty()) EXPECT_TRUE(opener_.opened.empty());
  else EXPECT_EQ(opener_.opened, std::vector<std::string>{c.opens});
  // A refused or missing address while online gives no lost-connection message, so the count tells
  // being offline apart from being refused.
  EXPECT_EQ(connection_.lost.size(), c.online ? 0u : 1u);
}

// Rows are named by index because GoogleTest allows no spaces or punctuation in test names; the
// readable name comes from PrintTo. The localized texts exist for "en" only, and the rows expect
// the "en" address to win, then the common one.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ChannelLink,
    ::testing::Values(
        LinkCase{"the language's own address",
                 {{"de", "https://video.test/de"}, {"en", "https://video.test/en"}},
                 "https://video.test/all",
                 true,
                 "https://video.test/en"},
        LinkCase{"an empty language address falls back to the common one",
                 {{"en", ""}},
                 "https://video.test/all",
                 true,
                 "https://video.test/all"},
        LinkCase{"another language only",
                 {{"de", "https://video.test/de"}},
                 "https://video.test/all",
                 true,
                 "https://video.test/all"},
        LinkCase{"a market address",
                 {},
                 "market://details?id=com.vantrel.channel",
                 true,
                 "market://details?id=com.vantrel.channel"},
        LinkCase{"offline: the lost-connection message, nothing opens", {}, "https://video.test/all", false, ""},
        LinkCase{"plain http is refused", {}, "http://video.test/all", true, ""},
        LinkCase{"a script address is refused", {{"en", "javascript:alert(1)"}}, "", true, ""},
        LinkCase{"no address at all", {}, "", true, ""}),
    [](const auto& info) { return std::to_string(info.index); });

// The back key closes the gate as it closed the gate popup: the question goes, nothing opens, and a
// later right answer cannot replay the dropped action.
TEST_F(ChannelLinkGate, TheBackKeyClosesTheGateAndDropsWhatWaitedBehindIt) {
  auto info = std::make_shared<Data::AppInfoData>();
  info->CommonInfo = std::make_shared<Data::CommonInfo>();
  info->CommonInfo->YouTubeUrl = "https://video.test/all";
  holder_.AppInfoData = info;
  Social::Youtube::YoutubeController youtube(&connection_, &localization_, &holder_, &gate_, &opener_);
  youtube.TransitionToChannel();
  // Asked before the click: true means the controller has something to close. After the close it
  // must be false, or the key would be swallowed with nothing on screen.
  ASSERT_TRUE(controller_->ActivateForBackButton());
  controller_->BackButtonClick();
  EXPECT_FALSE(view_->gameObject()->activeSelf());
  EXPECT_FALSE(controller_->ActivateForBackButton());
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_FALSE(gate_.HasTransition());
  // Answers the gate directly, since the view is hidden and AnswerOnScreen works through the view.
  gate_.PickNumber(*gate_.CurrentAnswer());
  EXPECT_TRUE(opener_.opened.empty());
}

// The scene button finds the channel link in its context; its press asks through the gate, and
// only the right answer opens the channel. Without a link bound it says so and does nothing.
TEST_F(ChannelLinkGate, TheOpenButtonAsksTheChannelLinkBehindTheGate) {
  auto info = std::make_shared<Data::AppInfoData>();
  info->CommonInfo = std::make_shared<Data::CommonInfo>();
  info->CommonInfo->YouTubeUrl = "https://video.test/all";
  holder_.AppInfoData = info;
  Social::Youtube::YoutubeController youtube(&connection_, &localization_, &holder_, &gate_, &opener_);
  engine::di::Container c;
  // Binds the existing object, so the pointer the button receives can be compared with `&youtube`.
  c.Bind<Social::Youtube::YoutubeController>().FromInstance(&youtube);
  auto* button =
      engine::CreateGameObject("YoutubeOpenButton")->AddComponent<Common::Social::Youtube::YoutubeOpenButton>();
  button->Inject(c);
  ASSERT_EQ(button->_youtubeController, &youtube);

  button->Action();
  EXPECT_TRUE(view_->gameObject()->activeSelf());
  EXPECT_TRUE(opener_.opened.empty());
  AnswerOnScreen(true);
  EXPECT_EQ(opener_.opened, std::vector<std::string>{"https://video.test/all"});

  engine::di::Container empty;
  auto* unbound = engine::CreateGameObject("Unbound")->AddComponent<Common::Social::Youtube::YoutubeOpenButton>();
  unbound->Inject(empty);
  // Starts capturing after the injection, so the line looked for must come from the press itself.
  test_support::LogCapture log;
  unbound->Action();
  EXPECT_TRUE(log.Contains("YoutubeOpenButton: no channel link bound"));
  EXPECT_FALSE(view_->gameObject()->activeSelf());
  // Still the one address from the first button; the unbound press added nothing.
  EXPECT_EQ(opener_.opened.size(), 1u);
}

// Uses the base fixture directly, because ChannelLinkGate's SetUp would install a gate. Showing
// the view without one must also leave input enabled, or the app would stay blocked behind a
// hidden view.
TEST_F(CrosspromoViewsFixture, WithoutAGateTheGateViewRunsNothingAndHidesItself) {
  ParentalControl::ZlkParentalControlView* view = controller_->_parentalControlView;
  view->_parentalControl = nullptr;
  controller_->ShowZlkParentControl();
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
}

}  // namespace
}  // namespace ZLK::Crosspromo::AdsView::testing
