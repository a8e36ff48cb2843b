/*
 * Keeps notification channels and scheduled notifications in one JSON record on disk. Each
 * operation on them loads the whole record, and those that change it write it back whole, so
 * nothing is cached between calls. A channel has to be in the record before a notification can be
 * sent on it. The data of the notification that opened the app is separate: it stays in per-run
 * memory and never enters the file.
 */
#include "engine/sdk/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace engine::sdk {
namespace {
using Json = nlohmann::ordered_json;

struct NotificationsState {
  // No value means the app was not opened from a notification; an empty string means it was, by
  // one without data.
  std::optional<std::string> openedFrom;
};
NotificationsState& S() { return RunContext::Current().get<NotificationsState>(); }

std::filesystem::path FilePath() { return DataFolder::Path() / LocalNotifications::kFileName; }

// The device's record; a missing file is an empty device, a broken one is logged and read as empty.
Json Load() {
  // The other functions index these three keys without checking, so both this record and an
  // accepted file must have them. Ids start at 1.
  Json empty = {{"channels", Json::array()}, {"nextId", 1}, {"notifications", Json::array()}};
  std::string text, error;
  if (!AtomicFile::Read(FilePath(), text, &error)) return empty;
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
  // catches.
  Json j = Json::parse(text, nullptr, false);
  // The object test must come before the lookups, because value() throws on anything else. A
  // missing key yields null and so fails its type test just as a wrong type does. Entries inside
  // the arrays are not examined.
  if (j.is_discarded() || !j.is_object() || !j.value("channels", Json()).is_array() ||
      !j.value("notifications", Json()).is_array() || !j.value("nextId", Json()).is_number_integer()) {
    Log::Error("notifications: " + FilePath().string() + " is not a notification record; starting empty");
    // The broken file stays on disk until the next successful store replaces it.
    return empty;
  }
  return j;
}

bool Store(const Json& j) {
  std::string error;
  if (AtomicFile::Write(FilePath(), j.dump(2), &error)) return true;
  Log::Error("notifications: cannot write the record: " + error);
  return false;
}

// Channels() reads these same keys back, so a renamed key must change in both places.
Json ChannelJson(const NotificationChannel& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"description", c.description},
          {"importance", c.importance},
          {"canBypassDnd", c.canBypassDnd},
          {"canShowBadge", c.canShowBadge},
          {"enableLights", c.enableLights},
          {"enableVibration", c.enableVibration},
          {"lockScreenVisibility", c.lockScreenVisibility}};
}
}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  Json j = Load();
  Json& channels = j["channels"];
  for (auto it = channels.begin(); it != channels.end();) {
    // erase() returns the element after the removed one, so the iterator steps forward only when
    // an entry is kept. All entries with this id go, and the new one joins at the end.
    if (it->value("id", "") == channel.id) it = channels.erase(it);
    else ++it;
  }
  channels.push_back(ChannelJson(channel));
  Store(j);
}

std::optional<int> LocalNotifications::Send(LocalNotification n) {
  Json j = Load();
  bool known = false;
  for (const auto& c : j["channels"]) known = known || c.value("id", "") == n.channel;
  if (!known) {
    Log::Error("notifications: no channel '" + n.channel + "' is registered; the notification is not scheduled");
    return std::nullopt;
  }
  int id = j["nextId"].get<int>();
  // The raised counter is stored together with the notification: with nextId 6 the new entry gets
  // 6 and the file then holds 7.
  j["nextId"] = id + 1;
  j["notifications"].push_back({{"id", id},
                                {"channel", n.channel},
                                {"title", n.title},
                                {"text", n.text},
                                {"fireTime", WallClock::FormatLocalWithOffset(n.fireTime)},
                                {"smallIcon", n.smallIcon},
                                {"largeIcon", n.largeIcon},
                                {"style", n.style},
                                {"autoCancel", n.autoCancel},
                                {"data", n.data}});
  if (!Store(j)) return std::nullopt;
  return id;
}

void LocalNotifications::CancelAll() {
  Json j = Load();
  // With nothing to cancel, the file is not written.
  if (j["notifications"].empty()) return;
  // Channels and nextId stay, so later notifications do not reuse the cancelled ids.
  j["notifications"] = Json::array();
  Store(j);
}

std::vector<LocalNotification> LocalNotifications::Scheduled() {
  std::vector<LocalNotification> out;
  // The named copy keeps the array alive for the whole loop.
  const Json record = Load();
  for (const auto& e : record["notifications"]) {
    LocalNotification n;
    // A missing key takes the default given here, so an entry that lacks some fields is still
    // listed.
    n.id = e.value("id", 0);
    n.channel = e.value("channel", "");
    n.title = e.value("title", "");
    n.text = e.value("text", "");
    n.smallIcon = e.value("smallIcon", "");
    n.largeIcon = e.value("largeIcon", "");
    n.style = e.value("style", "");
    n.data = e.value("data", "");
    n.autoCancel = e.value("autoCancel", false);
    // The first 19 characters hold the date and time down to the second, without the offset. A
    // shorter text is passed on as it is, and one that does not parse leaves the default fire
    // time.
    std::string at = e.value("fireTime", "");
    // The offset is written for people; the local part is what the device keeps.
    if (auto t = WallClock::ParseLocal(at.substr(0, 19))) n.fireTime = *t;
    out.push_back(std::move(n));
  }
  return out;
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
  std::vector<NotificationChannel> out;
  const Json record = Load();
  for (const auto& e : record["channels"]) {
    NotificationChannel c;
    c.id = e.value("id", "");
    c.name = e.value("name", "");
    c.description = e.value("description", "");
    c.importance = e.value("importance", 3);
    c.canBypassDnd = e.value("canBypassDnd", false);
    c.canShowBadge = e.value("canShowBadge", false);
    c.enableLights = e.value("enableLights", false);
    c.enableVibration = e.value("enableVibration", false);
    c.lockScreenVisibility = e.value("lockScreenVisibility", 0);
    out.push_back(std::move(c));
  }
  return out;
}

void LocalNotifications::SetOpenedFrom(std::optional<std::string> data) { S().openedFrom = std::move(data); }
std::optional<std::string> LocalNotifications::OpenedFrom() { return S().openedFrom; }

}  // namespace engine::sdk
