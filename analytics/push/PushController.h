// The "come back" reminders: while the app is in the background five local notifications wait,
// 1, 3, 7, 14 and 21 calendar days after it was left, at the same local clock time; coming back
// (or starting the app) cancels them all. Also the push-permission request's gate and buttons;
// the gate never opens while the notification service reports itself available, as it always does.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/di/Container.h"

#include "analytics/engagement/RequestCheckers.h"
#include "app/prefs/SerializedPrefsBool.h"
#include "app/prefs/SerializedPrefsInt.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/LocalNotifications.h"
#include "ui/buttons/AbstractButton.h"

class PopupManager;
namespace Localization {
class ILocalizationController;
}
namespace Common::Architecture {
class SavesService;
}
namespace Analytics {
class BaseEventsSender;
}

namespace Common::PushNotifications {

using DateTime = engine::WallClock::TimePoint;

class IPushService {
 public:
  virtual ~IPushService() = default;
  virtual std::string LastNotificationData() const = 0;
  // Schedules one notification at the local time `fireTime`; its id as decimal text.
  virtual std::string CreateLocalPush(const std::string& title, const std::string& body, DateTime fireTime,
                                      const std::string& data) = 0;
  virtual void CancelAllLocalNotifications() = 0;
};

class AndroidPushService : public IPushService {
 public:
  static engine::sdk::NotificationChannel DefaultChannel();

  std::string LastNotificationData() const override;
  std::string CreateLocalPush(const std::string& title, const std::string& body, DateTime fireTime,
                              const std::string& data) override;
  void CancelAllLocalNotifications() override;

 private:
  bool _channelRegistered = false;
  engine::sdk::NotificationChannel _defaultNotificationChannel = DefaultChannel();
};

class iOSPushService : public IPushService {
 public:
  std::string LastNotificationData() const override { return ""; }
  std::string CreateLocalPush(const std::string&, const std::string&, DateTime, const std::string&) override {
    return "";
  }
  void CancelAllLocalNotifications() override {}

 private:
  SerializedPrefsInt _iosPushCounter{"IOS_PUSH_COUNTER", 0};
};

class PushController : public engine::Component, public IPushService {
 public:
  struct ReminderRow {
    int days;
    const char* keys[2];
  };
  static constexpr ReminderRow kReminders[] = {{1, {"Service.Push.Day01_var1", "Service.Push.Day01_var2"}},
                                               {3, {"Service.Push.Day03_var1", "Service.Push.Day03_var2"}},
                                               {7, {"Service.Push.Day07_var1", "Service.Push.Day07_var2"}},
                                               {14, {"Service.Push.Day14_var1", "Service.Push.Day14_var2"}},
                                               {21, {"Service.Push.Day21_var1", "Service.Push.Day21_var2"}}};

  engine::Event<> OnPushRequestConfirm;

  void Inject(engine::di::Container& c) override;
  void Awake() override { Init(); }
  void OnApplicationPause(bool paused) override;

  bool IsInitiated() const { return _isInitiated; }
  bool IsAvailable() const { return true; }
  void SetIsAvailable(bool) {}

  std::string LastNotificationData() const override;
  std::string CreateLocalPush(const std::string& title, const std::string& body, DateTime fireTime,
                              const std::string& data) override;
  void CancelAllLocalNotifications() override;

  void Init();
  // The five day reminders; the ones this run scheduled before go first, so a second pause
  // without a return in between leaves five, not ten.
  virtual void CreatePushes();
  virtual void CreateTestPushes();
  void PushRequestConfirm() {}
  std::string GetPushBody(const std::vector<std::string>& keys);

  // Hands the platform service in (tests); the next Init keeps it.
  void SetBehavior(std::unique_ptr<IPushService> behavior) { _behavior = std::move(behavior); }

 private:
  void CancelReminders();

  Localization::ILocalizationController* _localizationController = nullptr;
  std::unique_ptr<IPushService> _behavior;
  bool _isInitiated = false;
  std::vector<std::string> _reminderIds;
};

class LocalPushRequestChecker : public IPushRequestChecker {
 public:
  using Interfaces = engine::di::Types<IPushRequestChecker>;
  static constexpr const char* kLastCycleKey = "Common.Services.Push";

  explicit LocalPushRequestChecker(engine::di::Container& c);
  bool CheckPushRequest() override;
  bool NeedToShow() override;

 private:
  Common::Architecture::SavesService* _savesService = nullptr;
  PushController* _pushController = nullptr;
};

// Not bound: a once-only request.
class PushRequestChecker : public IPushRequestChecker {
 public:
  explicit PushRequestChecker(engine::di::Container& c);
  bool CheckPushRequest() override;
  bool NeedToShow() override;

 private:
  PushController* _pushController = nullptr;
  SerializedPrefsBool _showed{"PUSH_REQUEST_SHOWED", false};
};

// The push-permission popup's buttons: each reports, then closes the popup.
class AbstractPushRequestButton : public AbstractButton {
 public:
  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;

 protected:
  PopupManager* _popupManager = nullptr;
  Analytics::BaseEventsSender* _advanceEventsSender = nullptr;
};

class SubmitPushRequestButton : public AbstractPushRequestButton {
 public:
  void Inject(engine::di::Container& c) override;
  // The popup's opening is reported once, by this button.
  void Start() override;
  void ButtonAction() override;

 private:
  PushController* _pushController = nullptr;
};

class RefusalPushRequestButton : public AbstractPushRequestButton {
 public:
  void ButtonAction() override;
};

}  // namespace Common::PushNotifications
