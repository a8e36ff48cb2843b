// Stand-in of the phone's local-notification service (Android's): channels, notifications
// scheduled at a wall-clock time, cancel-all, and the data of the notification the app was
// opened from (--opened-from-notification). What is registered and scheduled lives in
// <data-dir>/notifications.json, so it outlives the run as the device's would:
//   {"channels":[{"id":"default_notification_channel","name":"Default Channel","description":"Generic notifications",
//     "importance":3,"canBypassDnd":false,"canShowBadge":false,"enableLights":false,"enableVibration":false,
//     "lockScreenVisibility":0}],
//    "nextId":6,
//    "notifications":[{"id":1,"channel":"default_notification_channel","title":"...","text":"...",
//     "fireTime":"2025-03-30T10:00:00+02:00","smallIcon":"notifyiconsmall","largeIcon":"notifyiconbig",
//     "style":"bigtext","autoCancel":true,"data":""}]}
// A notification whose time has passed counts as shown in the shade until it is cancelled.
// Kept per run (engine/core/RunContext.h).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"

namespace engine::sdk {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;  // none 0, low 2, default 3, high 4
  bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
  int lockScreenVisibility = 0;  // secret -1, private 0, public 1
};

struct LocalNotification {
  int id = 0;
  std::string channel, title, text, smallIcon, largeIcon, style, data;
  WallClock::TimePoint fireTime{};
  bool autoCancel = false;
};

class LocalNotifications {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // Registering a channel id again replaces it.
  static void RegisterChannel(const NotificationChannel& channel);
  // Schedules on `notification.channel` (which must be registered) and returns the new id, or
  // nothing (with a log line) when the channel is unknown or the record cannot be written.
  static std::optional<int> Send(LocalNotification notification);
  // Every scheduled and every shown notification goes.
  static void CancelAll();

  static std::vector<LocalNotification> Scheduled();
  static std::vector<NotificationChannel> Channels();

  // The data of the notification the app was opened from; empty when it was not.
  static void SetOpenedFrom(std::optional<std::string> data);
  static std::optional<std::string> OpenedFrom();
};

}  // namespace engine::sdk
