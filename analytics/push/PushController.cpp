/*
 * Schedules the reminder notifications when the app is paused, cancels them on return, and decides
 * when to ask for push permission. PushController reacts to the pause events and hands the work to
 * an IPushService, by default AndroidPushService; in the editor it schedules and cancels nothing.
 * The two checkers answer whether the request is due, using numbers or flags kept in prefs. The
 * popup's buttons report the user's choice and then close the popup.
 */
#include "analytics/push/PushController.h"

#include "analytics/events/BaseEventsSender.h"
#include "app/files/SavesService.h"
#include "app/localization/ILocalizationController.h"
#include "app/platform/AppPlatform.h"
#include "app/random/Random.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "ui/popups/PopupManager.h"

namespace Common::PushNotifications {

engine::sdk::NotificationChannel AndroidPushService::DefaultChannel() {
  engine::sdk::NotificationChannel c;
  c.id = "default_notification_channel";
  c.name = "Default Channel";
  c.description = "Generic notifications";
  c.importance = 3;
  c.lockScreenVisibility = 0;
  return c;
}

std::string AndroidPushService::LastNotificationData() const {
  return engine::sdk::LocalNotifications::OpenedFrom().value_or("");
}

// The channel is registered once per service object, before the first send, because the
// notification refers to it by id. An empty result means that the send gave no id.
std::string AndroidPushService::CreateLocalPush(const std::string& title, const std::string& body, DateTime fireTime,
                                                const std::string& data) {
  if (!_channelRegistered) {
    engine::sdk::LocalNotifications::RegisterChannel(_defaultNotificationChannel);
    _channelRegistered = true;
  }
  engine::sdk::LocalNotification n;
  n.channel = _defaultNotificationChannel.id;
  n.title = title;
  n.text = body;
  n.smallIcon = "notifyiconsmall";
  n.largeIcon = "notifyiconbig";
  n.fireTime = fireTime;
  n.style = "bigtext";
  n.autoCancel = true;
  n.data = data;
  auto id = engine::sdk::LocalNotifications::Send(std::move(n));
  return id ? std::to_string(*id) : "";
}

void AndroidPushService::CancelAllLocalNotifications() { engine::sdk::LocalNotifications::CancelAll(); }

void PushController::Inject(engine::di::Container& c) {
  _localizationController = c.TryResolve<Localization::ILocalizationController>();
}

// Runs once. The platform service has to be in place before the cancel, which skips a null one.
// The cancel is the full one, not CancelReminders: notifications from an earlier run may still
// wait, while _reminderIds starts empty in this run and would make CancelReminders return early.
void PushController::Init() {
  if (_isInitiated) return;
  _isInitiated = true;
  if (!_behavior) _behavior = std::make_unique<AndroidPushService>();
  CancelAllLocalNotifications();
  // Sent to the background before the services existed (the very first frame): the pause did not
  // reach this object, but the family has still left the app.
  if (engine::CurrentWorld::Exists() && engine::World::Get().applicationPaused()) CreatePushes();
}

void PushController::OnApplicationPause(bool paused) {
  // A pause that comes before Init is dropped here; Init makes up for it by asking the world
  // whether the app is paused.
  if (!_isInitiated) return;
  if (paused) CreatePushes();
  else CancelAllLocalNotifications();
}

std::string PushController::LastNotificationData() const {
  if (AppPlatform::IsEditor() || !_behavior) return "";
  return _behavior->LastNotificationData();
}

std::string PushController::CreateLocalPush(const std::string& title, const std::string& body, DateTime fireTime,
                                            const std::string& data) {
  if (AppPlatform::IsEditor() || !_behavior) return "";
  return _behavior->CreateLocalPush(title, body, fireTime, data);
}

// Clears the id list even in the editor or without a platform service, so the list never names
// reminders that were already cancelled.
void PushController::CancelAllLocalNotifications() {
  _reminderIds.clear();
  if (!AppPlatform::IsEditor() && _behavior) _behavior->CancelAllLocalNotifications();
}

// A return to the app empties _reminderIds, so ids are left here only if CreatePushes runs again
// without a cancel in between.
void PushController::CancelReminders() {
  // The stand-in and the platform only cancel everything; cancelling all here also drops the test
  // notifications, so only do it when reminders of this run are actually waiting.
  if (_reminderIds.empty()) return;
  engine::Log::Info("PushController: the reminders scheduled at the last pause are replaced");
  CancelAllLocalNotifications();
}

// Picks one of the keys at random and gives its text in the current language. An empty list
// returns before the draw, as there would be no valid index.
std::string PushController::GetPushBody(const std::vector<std::string>& keys) {
  if (keys.empty() || !_localizationController) return "";
  const std::string& key = keys[static_cast<size_t>(Random::Range(0, static_cast<int>(keys.size())))];
  return _localizationController->GetText(key);
}

// Texts are fixed now, so a notification keeps the language the app had when it was left. Left on
// 1 March at 18:00, the reminders fire at 18:00 on 2, 4, 8, 15 and 22 March.
void PushController::CreatePushes() {
  CancelReminders();
  std::string title = _localizationController ? _localizationController->GetText("Common.AppName") : "";
  for (const auto& row : kReminders) {
    std::string body = GetPushBody({row.keys[0], row.keys[1]});
    // Calendar days in local time: a daylight-saving change between keeps the clock time.
    DateTime fire = engine::WallClock::AddLocalDays(engine::WallClock::Now(), row.days);
    std::string id = CreateLocalPush(title, body, fire, "");
    // A failed send gives an empty id; keeping it would make CancelReminders believe that a
    // reminder is waiting.
    if (!id.empty()) _reminderIds.push_back(id);
  }
}

// One plain notification after 10 seconds, then the five reminder texts after about 30, 60, 90,
// 120 and 150 seconds. The ids are not kept, so these do not count as waiting reminders, but
// returning to the app still cancels them.
void PushController::CreateTestPushes() {
  engine::Log::Info("test push created");
  std::string title = _localizationController ? _localizationController->GetText("Common.AppName") : "";
  auto now = engine::WallClock::Now();
  CreateLocalPush(title, "test", now + std::chrono::seconds(10), "");
  int after = 30;
  for (const auto& row : kReminders) {
    CreateLocalPush(title, GetPushBody({row.keys[0], row.keys[1]}),
                    engine::WallClock::Now() + std::chrono::seconds(after), "");
    after += 30;
  }
}

LocalPushRequestChecker::LocalPushRequestChecker(engine::di::Container& c)
    : _savesService(c.TryResolve<Architecture::SavesService>()), _pushController(c.TryResolve<PushController>()) {}

// True on cycles 4, 8, 12 and so on, unless either key already holds the current cycle. A stored 4
// blocks the rest of cycle 4 but not cycle 8. This only reads; NeedToShow does the writing.
bool LocalPushRequestChecker::CheckPushRequest() {
  if (!_savesService) return false;
  int c = _savesService->CycleNumber();
  if (c == SerializedPrefsInt(kLastCycleKey, 0).Value() ||
      c == SerializedPrefsInt("Common.Services.Feedback", 0).Value())
    return false;
  return c == 4 || (c >= 5 && c % 4 == 0);
}

// A true answer uses up the cycle: both keys take its number, so asking again in the same cycle
// gives false. _savesService needs no check of its own below, since CheckPushRequest returns false
// without it.
bool LocalPushRequestChecker::NeedToShow() {
  if ((_pushController && _pushController->IsAvailable()) || !CheckPushRequest()) return false;
  int c = _savesService->CycleNumber();
  SerializedPrefsInt(kLastCycleKey, 0).SetValue(c);
  SerializedPrefsInt("Common.Services.Feedback", 0).SetValue(c);
  return true;
}

PushRequestChecker::PushRequestChecker(engine::di::Container& c) : _pushController(c.TryResolve<PushController>()) {}

bool PushRequestChecker::NeedToShow() {
  return !(_pushController && _pushController->IsAvailable()) && !_showed.Value();
}

// Here the roles are the reverse of LocalPushRequestChecker: this method stores the flag, while
// NeedToShow only reads. Once it has returned true, both methods answer false from then on.
bool PushRequestChecker::CheckPushRequest() {
  bool need = NeedToShow();
  if (need) _showed.SetValue(true);
  return need;
}

void AbstractPushRequestButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _popupManager = c.TryResolve<PopupManager>();
  _advanceEventsSender = c.TryResolve<Analytics::BaseEventsSender>();
}

// The derived buttons call this last, so their report goes out before the popup is told to close.
void AbstractPushRequestButton::ButtonAction() {
  if (_popupManager) _popupManager->ClosePopup();
}

void SubmitPushRequestButton::Inject(engine::di::Container& c) {
  AbstractPushRequestButton::Inject(c);
  _pushController = c.TryResolve<PushController>();
}

void SubmitPushRequestButton::Start() {
  if (_advanceEventsSender && _advanceEventsSender->PushRateEventsGroup())
    _advanceEventsSender->PushRateEventsGroup()->LogPushAction(Analytics::CrPushRateEventsGroup::ActionType::Open);
}

void SubmitPushRequestButton::ButtonAction() {
  if (_advanceEventsSender && _advanceEventsSender->PushRateEventsGroup())
    _advanceEventsSender->PushRateEventsGroup()->LogPushAction(Analytics::CrPushRateEventsGroup::ActionType::Agree);
  if (_pushController) _pushController->PushRequestConfirm();
  AbstractPushRequestButton::ButtonAction();
}

void RefusalPushRequestButton::ButtonAction() {
  if (_advanceEventsSender && _advanceEventsSender->PushRateEventsGroup())
    _advanceEventsSender->PushRateEventsGroup()->LogPushAction(Analytics::CrPushRateEventsGroup::ActionType::Refuse);
  AbstractPushRequestButton::ButtonAction();
}

}  // namespace Common::PushNotifications
