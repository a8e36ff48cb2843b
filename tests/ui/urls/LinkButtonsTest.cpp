/*
 * Checks the buttons that open web pages, mail or the maker's store page: a click must pass the
 * adult gate and the connection check before an address is opened. Each test places one button in
 * a scene whose container hands out fakes for the gate, the connection, the opener and the debug
 * log. The click leaves a transition waiting in the gate, AnswerRight runs it, and the test then
 * reads what the other fakes recorded. The online and offline tests walk one shared table of
 * cases, resetting the fakes' records between buttons because the fixture lives through the whole
 * loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/connectivity/IInternetConnection.h"
#include "app/parental/IParentalControl.h"
#include "app/vantrel/VantrelTeamHolder.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIManager.h"
#include "tests/ui/localization/FakeLocalization.h"
#include "ui/buttons/LinkButtons.h"
#include "ui/urls/OpenUrlButtons.h"

using namespace engine;

namespace {

// Holds each transition until the test answers for the adult.
class FakeGate : public ParentalControl::IParentalControl {
 public:
  std::string Question() const override { return "2 + 3"; }
  void ControlTransition(std::function<void()> transition, ParentalControl::ParentalControlShowMode) override {
    ++asked;
    // Runs inside the click itself, before the transition is stored, so a test can look at the
    // button while it is still acting.
    if (onAsk) onAsk();
    waiting = std::move(transition);
  }
  void Reset() {
    asked = 0;
    waiting = {};
    onAsk = {};
  }
  void AnswerRight() {
    // Moved out and cleared before it runs: a second answer finds nothing to run, and a transition
    // that asked the gate again would keep its new request.
    auto t = std::move(waiting);
    waiting = {};
    if (t) t();
  }
  int asked = 0;
  std::function<void()> waiting;
  std::function<void()> onAsk;
};

// Online or offline as the test says; offline it calls onFail first, then shows the notice.
class FakeConnection : public Common::Connectivity::IInternetConnection {
 public:
  bool IsInternetExists() const override { return online; }
  void CheckConnection(std::function<void()> onSuccess, std::function<void()> onFail,
                       LostInternetMessage kind) override {
    if (online) {
      if (onSuccess) onSuccess();
      return;
    }
    // The failure callback comes before the notice. The notice goes through the method below,
    // which drops the kind none, so a silent button leaves the list empty.
    if (onFail) onFail();
    ShowLostInternetMessage(kind, {});
  }
  void ShowLostInternetMessage(LostInternetMessage kind, std::function<void()>) override {
    if (kind != LostInternetMessage::none) notices.push_back(kind);
  }
  bool online = true;
  std::vector<LostInternetMessage> notices;
};

class FakeOpener : public IUrlOpener {
 public:
  // Records the address and reports success, so no browser is started.
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

enum class Kind { Privacy, Terms, Support, SetUrl, FrameworkUrl, Publisher, OtherApps };

class LinkButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Install(world);
    UIManager::Install(world);
    // The callback captures the fixture and is held in static state, so TearDown has to detach it
    // before the fixture goes away.
    di::ContextRunner::Attach([this](di::Container& c) {
      c.BindAs<FakeGate, ParentalControl::IParentalControl>().FromInstance(&gate);
      c.BindAs<FakeConnection, Common::Connectivity::IInternetConnection>().FromInstance(&connection);
      c.BindAs<FakeOpener, IUrlOpener>().FromInstance(&opener);
      c.BindAs<test_support::RecordingDebugService, Common::IDebugService>().FromInstance(&debug);
      c.Bind<Common::Vantrel::VantrelTeamHolder>().FromInstance(&team);
    });
  }
  void TearDown() override { di::ContextRunner::Detach(); }

  // One button of `kind` in a fresh scene, with a black caption.
  UIItem* Place(Kind kind) {
    // The builder runs when the scene is loaded, so kind is captured by value; through this it
    // also sets item and caption to the new scene's objects.
    world.RegisterScene("Links", [this, kind] {
      GameObject* go = CreateGameObject("Link");
      item = go->AddComponent<UIItem>();
      caption = CreateGameObject("Caption", go->transform())->AddComponent<TextLabel>();
      caption->SetColor(Color::Black());
      using namespace Common::Network::Urls;
      // Takes the base class, so one lambda serves the buttons that have a caption; the other
      // three kinds leave the caption unconnected.
      auto withCaption = [this](AbstractOpenUrlButton* b) { b->_tmp = caption; };
      switch (kind) {
        case Kind::Privacy: withCaption(go->AddComponent<PrivacyPolicyUrlButton>()); break;
        case Kind::Terms: withCaption(go->AddComponent<TermsOfUseUrlButton>()); break;
        case Kind::Support: withCaption(go->AddComponent<SupportMailUrlButton>()); break;
        case Kind::SetUrl: {
          // Two classes share the name OpenUrlButton, one in this namespace and one in the global
          // one. After the using directive the bare name would be ambiguous, so both are written
          // qualified.
          auto* b = go->AddComponent<Common::Network::Urls::OpenUrlButton>();
          b->_url = "https://set.example/page";
          withCaption(b);
          break;
        }
        case Kind::FrameworkUrl: go->AddComponent<::OpenUrlButton>()->_url = "https://framework.example/"; break;
        case Kind::Publisher: go->AddComponent<PublisherButton>(); break;
        case Kind::OtherApps: go->AddComponent<AnotherAppsButton>(); break;
      }
      // Added last, when the button, its address and its caption are already in place.
      go->AddComponent<di::SceneContext>();
    });
    world.LoadScene("Links");
    world.Step(1.0 / 60);
    return item;
  }

  World world;
  FakeGate gate;
  FakeConnection connection;
  FakeOpener opener;
  test_support::RecordingDebugService debug;
  Common::Vantrel::VantrelTeamHolder team{"com.nobody.app"};
  UIItem* item = nullptr;
  TextLabel* caption = nullptr;
};

struct LinkCase {
  Kind kind;
  const char* name;
  std::string url;                           // what opens online
  std::vector<LostInternetMessage> offline;  // the notices shown offline
};

// The last two kinds open the same address, so this table can't tell them apart; the test of their
// log lines does.
const std::vector<LinkCase>& Cases() {
  static const std::vector<LinkCase> cases = {
      {Kind::Privacy,
       "privacy policy",
       "https://www.vantrel.example/privacy-policy.html",
       {LostInternetMessage::transition}},
      {Kind::Terms, "terms of use", "https://www.vantrel.example/terms-of-use.html", {LostInternetMessage::transition}},
      {Kind::Support, "support mail", "mailto:support@vantrel.example", {LostInternetMessage::transition}},
      {Kind::SetUrl, "set address", "https://set.example/page", {LostInternetMessage::transition}},
      {Kind::FrameworkUrl, "framework address", "https://framework.example/", {}},  // silent offline
      {Kind::Publisher,
       "publisher",
       "https://play.google.com/store/apps/dev?id=Vantrel+Kids",
       {LostInternetMessage::transition}},
      {Kind::OtherApps,
       "other apps",
       "https://play.google.com/store/apps/dev?id=Vantrel+Kids",
       {LostInternetMessage::transition}},
  };
  return cases;
}

}  // namespace

// Online: nothing opens until the adult answers, then exactly one address; a second tap asks again.
TEST_F(LinkButtonsTest, OnlineEveryLinkWaitsForTheGateAndOpensOnce) {
  for (const LinkCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    gate.Reset();
    opener.opened.clear();
    connection.online = true;
    Place(c.kind)->SimulateClick();
    EXPECT_EQ(gate.asked, 1);
    EXPECT_TRUE(opener.opened.empty()) << "opened before the adult answered";
    gate.AnswerRight();
    EXPECT_EQ(opener.opened, std::vector<std::string>{c.url});
    // Nothing is waiting any more, so the count of opened addresses must stay at 1.
    gate.AnswerRight();
    EXPECT_EQ(opener.opened.size(), 1u) << "an answered transition does not run twice";
    // The second tap is left unanswered: the gate's count goes to 2 while the opened addresses
    // stay at 1.
    item->SimulateClick();
    EXPECT_EQ(gate.asked, 2);
    EXPECT_EQ(opener.opened.size(), 1u);
  }
}

TEST_F(LinkButtonsTest, OfflineNothingOpensAndTheNoticeOfTheButtonsKindShows) {
  for (const LinkCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    gate.Reset();
    opener.opened.clear();
    connection.notices.clear();
    connection.online = false;
    Place(c.kind)->SimulateClick();
    // Answering covers both orders of the two checks: if the button looked at the connection first
    // and never asked the gate, nothing is waiting and this does nothing.
    gate.AnswerRight();
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(connection.notices, c.offline);
  }
}

// The gate may answer after the page closed; a gone button opens nothing.
TEST_F(LinkButtonsTest, AnAnswerAfterTheButtonIsGoneOpensNothing) {
  // One kind with a caption and one without. The connection stays online here, so being gone is
  // the one thing that can keep the address from opening.
  for (Kind kind : {Kind::Privacy, Kind::Publisher}) {
    gate.Reset();
    opener.opened.clear();
    Place(kind)->SimulateClick();
    // Loading an empty scene takes the button away while its transition still waits in the gate.
    world.RegisterScene("Empty", [] {});
    world.LoadScene("Empty");
    world.Step(1.0 / 60);
    gate.AnswerRight();
    EXPECT_TRUE(opener.opened.empty());
  }
}

TEST_F(LinkButtonsTest, TheCaptionShowsItsInverseWhileTheButtonActs) {
  Place(Kind::Privacy);
  Color during{};
  // The colour has to be read during the click, because it is back to black by the time
  // SimulateClick returns. Black inverts to white.
  gate.onAsk = [&] { during = caption->color(); };
  item->SimulateClick();
  EXPECT_EQ(during, Color::White());
  EXPECT_EQ(caption->color(), Color::Black()) << "back on release";
}

TEST_F(LinkButtonsTest, TheMakersPageButtonsWriteTheirLinesOnlyWhenTheyOpen) {
  for (Kind kind : {Kind::Publisher, Kind::OtherApps}) {
    gate.Reset();
    debug.lines.clear();
    Place(kind)->SimulateClick();
    EXPECT_TRUE(debug.lines.empty());
    gate.AnswerRight();
    // Stops here if there is no line, since the check below reads the first one.
    ASSERT_EQ(debug.lines.size(), 1u);
    const char* expected = kind == Kind::Publisher ? PublisherButton::kLogLine : AnotherAppsButton::kLogLine;
    // Searches within the line, so other text around the expected words is accepted.
    EXPECT_NE(debug.lines[0].find(expected), std::string::npos) << debug.lines[0];
  }
}
