// The analytics fixture with the engagement services bound as the app binds them, over a gate, a
// connectivity check, a URL opener and a dialog service the test answers for.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "analytics/feedback/FeedbackInstallers.h"
#include "analytics/push/LocalPushNotificationInstaller.h"
#include "app/connectivity/IInternetConnection.h"
#include "app/dialogs/ISystemDialogService.h"
#include "app/parental/IParentalControl.h"
#include "app/vantrel/VantrelTeamHolder.h"
#include "engine/platform/IUrlOpener.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace analytics_test {

// Holds the transition it is given instead of running it, so a test can look at the state between
// the question and the answer. There is one slot: a second question before the answer replaces the
// first transition, while asked counts both.
class FakeGate : public ParentalControl::IParentalControl {
 public:
  std::string Question() const override { return "2 + 3"; }
  void ControlTransition(std::function<void()> transition, ParentalControl::ParentalControlShowMode) override {
    ++asked;
    waiting = std::move(transition);
  }
  void AnswerRight() {
    // The slot is emptied before the transition runs, so a transition that asks the gate again
    // from inside can store its successor without losing it. A second call with nothing waiting
    // does nothing.
    auto t = std::move(waiting);
    waiting = {};
    if (t) t();
  }
  int asked = 0;
  std::function<void()> waiting;
};

class FakeConnection : public Common::Connectivity::IInternetConnection {
 public:
  bool IsInternetExists() const override { return online; }
  // Answers within the call, so a test needs no frames to pass. Offline, onFail runs first and the
  // notice is recorded after it; either callback may be empty.
  void CheckConnection(std::function<void()> onSuccess, std::function<void()> onFail,
                       LostInternetMessage kind) override {
    if (online) {
      if (onSuccess) onSuccess();
      return;
    }
    if (onFail) onFail();
    ShowLostInternetMessage(kind, {});
  }
  void ShowLostInternetMessage(LostInternetMessage kind, std::function<void()>) override {
    // The kind none leaves no entry, so notices lists just what a user would have seen.
    if (kind != LostInternetMessage::none) notices.push_back(kind);
  }
  bool online = true;
  std::vector<LostInternetMessage> notices;
};

class FakeOpener : public engine::IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    // The address is recorded before the result is chosen, so opened lists attempts and also grows
    // when opens is false.
    opened.push_back(url);
    return opens;
  }
  bool opens = true;
  std::vector<std::string> opened;
};

class FakeDialogs : public Common::Dialogs::ISystemDialogService {
 public:
  void Show(Common::Dialogs::MobileSystemDialog dialog) override { shown.push_back(std::move(dialog)); }
  std::vector<Common::Dialogs::MobileSystemDialog> shown;
};

class EngagementFixture : public AnalyticsFixture {
 protected:
  // The services get the addresses of the fixture's own fakes, so a test can change a fake in
  // mid-run and the next call sees it. BindPopups comes last and lets a derived fixture add its
  // bindings to these.
  void BindMore(engine::di::Container& c) override {
    c.BindAs<FakeGate, ParentalControl::IParentalControl>().FromInstance(&gate);
    c.BindAs<FakeConnection, Common::Connectivity::IInternetConnection>().FromInstance(&connection);
    c.BindAs<FakeOpener, engine::IUrlOpener>().FromInstance(&opener);
    c.BindAs<FakeDialogs, Common::Dialogs::ISystemDialogService>().FromInstance(&dialogs);
    c.Bind<Common::Vantrel::VantrelTeamHolder>().FromInstance(&team);
    using namespace Common::PushNotifications;
    LocalPushNotificationInstaller::Install<PushController, LocalPushRequestChecker>(c);
    Feedback::FeedbackInstaller::Install<Feedback::FeedbackController, Feedback::LocalFeedbackRequestChecker>(c);
    Feedback::RateInstaller::Install(c, false);
    BindPopups(c);
  }
  virtual void BindPopups(engine::di::Container&) {}
  void SetUp() override {
    AnalyticsFixture::SetUp();
    engine::sdk::AnalyticsSdk::Configure(0, false);
  }

  FakeGate gate;
  FakeConnection connection;
  FakeOpener opener;
  FakeDialogs dialogs;
  Common::Vantrel::VantrelTeamHolder team{"com.vantrel.toddlepaint"};
};

}  // namespace analytics_test
