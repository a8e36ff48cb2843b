/*
 * Tests the online check and the lost-internet alert, in the app's implementation and in the
 * editor's. Make wires either one to a fake localization and to dialogs that are stored instead of
 * shown, while the platform's answer is forced through NetworkReachability. Callbacks and dialogs
 * append to one event list, so a single comparison covers both what happened and in which order.
 * To play the user, a test calls the button action or the dismissal handler of a stored dialog.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/connectivity/EditorInternetConnection.h"
#include "app/connectivity/InternetConnection.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/storage/PrefsStore.h"
#include "support/LogCapture.h"
#include "tests/app/files/AppStorageFixture.h"
#include "tests/ui/localization/FakeLocalization.h"

using namespace Common::Connectivity;
using Common::Dialogs::ISystemDialogService;
using Common::Dialogs::MobileSystemDialog;

namespace {

// Keeps every dialog it is asked to show, and notes the showing in the shared event list.
class RecordingDialogs : public ISystemDialogService {
 public:
  explicit RecordingDialogs(std::vector<std::string>& events) : events_(events) {}
  void Show(MobileSystemDialog d) override {
    // The text is read before the next line moves the dialog away; in the other order the event
    // would be built from a moved-from string.
    events_.push_back("alert " + d.BodyText);
    shown.push_back(std::make_unique<MobileSystemDialog>(std::move(d)));
  }
  // Each dialog is a heap object of its own, so a reference to one survives growth of the vector,
  // but not clear().
  std::vector<std::unique_ptr<MobileSystemDialog>> shown;

 private:
  std::vector<std::string>& events_;
};

enum class Kind { App, Editor };

class InternetConnectionTest : public app_test::AppStorageFixture {
 protected:
  // The container ends with this call, so a connection must fetch what it needs in its
  // constructor. The bound fakes are fixture members and outlive the connections made in a test
  // body.
  std::unique_ptr<IInternetConnection> Make(Kind kind) {
    engine::di::Container c;
    c.BindAs<test_support::FakeLocalizationController, Localization::ILocalizationController>().FromInstance(
        &localization);
    c.BindAs<RecordingDialogs, ISystemDialogService>().FromInstance(&dialogs);
    if (kind == Kind::Editor) return std::make_unique<EditorInternetConnection>(c);
    return std::make_unique<InternetConnection>(c);
  }
  // Declared before dialogs, which holds a reference to it: members are built in this order and
  // destroyed in reverse.
  std::vector<std::string> events;
  RecordingDialogs dialogs{events};
  test_support::FakeLocalizationController localization{
      {{"en", {{"Common.Allert.Attention", "Attention!"}, {"InternetLost.Transition", "No internet"}}}}};
};

struct CheckCase {
  const char* what;
  bool online;
  LostInternetMessage message;
  std::vector<std::string> events;
};

}  // namespace

TEST_F(InternetConnectionTest, CheckRunsSuccessOnlineAndFailBeforeTheAlertOffline) {
  const CheckCase cases[] = {
      {"offline, no alert kind", false, LostInternetMessage::none, {"fail"}},
      {"offline, transition", false, LostInternetMessage::transition, {"fail", "alert No internet"}},
      {"online, transition", true, LostInternetMessage::transition, {"success"}},
      {"online, no alert kind", true, LostInternetMessage::none, {"success"}},
      {"offline, a kind not in the table", false, static_cast<LostInternetMessage>(7), {"fail"}},
  };
  // The data folder is new and holds no editor preference, so both kinds answer with the forced
  // platform state and must give the same events.
  for (Kind kind : {Kind::App, Kind::Editor}) {
    for (const CheckCase& c : cases) {
      events.clear();
      engine::NetworkReachability::SetForced(c.online);
      auto connection = Make(kind);
      EXPECT_EQ(connection->IsInternetExists(), c.online) << c.what;
      connection->CheckConnection([this] { events.push_back("success"); }, [this] { events.push_back("fail"); },
                                  c.message);
      EXPECT_EQ(events, c.events) << c.what << (kind == Kind::Editor ? " (editor)" : "");
    }
  }
}

TEST_F(InternetConnectionTest, TheAlertIsLocalizedWithOneOkButtonAndTheCheckGivesItNoCallback) {
  engine::NetworkReachability::SetForced(false);
  auto connection = Make(Kind::App);
  connection->CheckConnection({}, {}, LostInternetMessage::transition);  // no callbacks at all
  // An ASSERT, because the next line indexes the list and the test can't go on without a dialog.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const MobileSystemDialog& d = *dialogs.shown[0];
  EXPECT_EQ(d.TitleText, "Attention!");
  EXPECT_EQ(d.BodyText, "No internet");
  ASSERT_EQ(d.Buttons.size(), 1u);
  EXPECT_EQ(d.Buttons[0].ButtonLabel, "OK");
  d.Buttons[0].Action();  // runs nothing, breaks nothing
  if (d.OnDissmiss) d.OnDissmiss();
}

TEST_F(InternetConnectionTest, OkCallsOnCloseAndSoDoesDismissalExceptInTheEditor) {
  struct Case {
    Kind kind;
    bool tapOk;
    int closes;
  };
  const Case cases[] = {
      {Kind::App, true, 1},
      {Kind::App, false, 1},
      {Kind::Editor, true, 1},
      {Kind::Editor, false, 0},
  };
  for (const Case& c : cases) {
    // Drops the previous row's dialog, whose callback refers to a counter that no longer exists,
    // and makes shown[0] this row's dialog.
    dialogs.shown.clear();
    int closes = 0;
    // The connection is a temporary that is gone after this statement, so the dialog's handlers
    // run without it and must not depend on it.
    Make(c.kind)->ShowLostInternetMessage(LostInternetMessage::transition, [&closes] { ++closes; });
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const MobileSystemDialog& d = *dialogs.shown[0];
    if (c.tapOk) d.Buttons.at(0).Action();
    else if (d.OnDissmiss) d.OnDissmiss();
    EXPECT_EQ(closes, c.closes) << (c.kind == Kind::Editor ? "editor" : "app") << (c.tapOk ? " OK" : " dismissed");
  }
}

TEST_F(InternetConnectionTest, NoAlertForNoneOrAnUnknownKindAndTheUnknownOneIsLogged) {
  auto connection = Make(Kind::App);
  // Capturing starts after Make, so lines logged during construction can't disturb the check for
  // an empty log.
  test_support::LogCapture log;
  connection->ShowLostInternetMessage(LostInternetMessage::none, [] {});
  EXPECT_TRUE(log.empty()) << log.Text();
  connection->ShowLostInternetMessage(static_cast<LostInternetMessage>(42), [] {});
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(log.Contains("kind 42")) << log.Text();
}

TEST_F(InternetConnectionTest, TheEditorPreferenceSimulatesOfflineOnTopOfThePlatform) {
  struct Case {
    std::optional<int> preference;  // none: the key is not stored
    bool platformOnline;
    bool online;
  };
  // Any stored value but 0 means offline, as 1 and -5 show. The preference can only take the
  // connection away: 0 on an offline platform stays offline.
  const Case cases[] = {
      {std::nullopt, true, true}, {0, true, true}, {1, true, false}, {-5, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    // The store lasts for the whole loop, so a row without a preference has to delete the key
    // rather than count on its absence.
    if (!c.preference) store_->DeleteKey(EditorInternetConnection::kInternetExistsCheckerKey);
    else store_->SetInt(EditorInternetConnection::kInternetExistsCheckerKey, *c.preference);
    engine::NetworkReachability::SetForced(c.platformOnline);
    EXPECT_EQ(Make(Kind::Editor)->IsInternetExists(), c.online)
        << c.preference.value_or(-999) << " " << c.platformOnline;
    // The app's own check never reads the developer's key.
    EXPECT_EQ(Make(Kind::App)->IsInternetExists(), c.platformOnline);
  }
}
