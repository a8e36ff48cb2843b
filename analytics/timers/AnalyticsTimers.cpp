/*
 * Keeps timers by id, advances them with each frame's time and writes the saved ones to the
 * preferences as JSON when the app pauses; a separate helper turns a duration into a bucket label.
 * Awake replaces the whole map with the stored one, so a timer must be started after it to
 * survive. The store is written only on a pause, so later starts, stops and completions reach it
 * at the next one.
 */
#include "analytics/timers/AnalyticsTimers.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PrefsStore.h"
#include "engine/uikit/UIItem.h"

namespace Analytics {

std::map<std::string, AnalyticsTimer> AnalyticsAdvanceEventsTimers::Parse(const std::string& json) {
  std::map<std::string, AnalyticsTimer> out;
  // With exceptions off, malformed text comes back as a discarded value, which the next line
  // tests.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  bool ok = !j.is_discarded() && j.is_object();
  if (ok) {
    for (auto& [id, t] : j.items()) {
      // The object test must come first, because value() throws on anything else. The null default
      // makes a missing key fail its type test.
      if (!t.is_object() || !t.value("_paused", nlohmann::json()).is_boolean() ||
          !t.value("_timerValue", nlohmann::json()).is_number() || !t.value("_saved", nlohmann::json()).is_boolean()) {
        ok = false;
        break;
      }
      out[id] = AnalyticsTimer(t["_saved"].get<bool>(), t["_timerValue"].get<float>(), t["_paused"].get<bool>());
    }
  }
  if (!ok) {
    engine::Log::Warning(std::string("analytics timers: the stored \"") + kPrefsKey +
                         "\" is not a map of timers; starting with none");
    // One bad entry also drops the good ones read before it: the map is taken whole or not at all.
    out.clear();
  }
  return out;
}

std::string AnalyticsAdvanceEventsTimers::Serialize(const std::map<std::string, AnalyticsTimer>& timers) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [id, t] : timers) {
    if (!t.Saved()) continue;
    j[id] = {{"_paused", t.Paused()}, {"_timerValue", t.TimerValue()}, {"_saved", t.Saved()}};
  }
  return j.dump(2);
}

void AnalyticsAdvanceEventsTimers::Awake() { _timers = Parse(engine::PrefsStore::Get().GetString(kPrefsKey, "{}")); }

void AnalyticsAdvanceEventsTimers::Update() {
  float dt = engine::CurrentWorld::clock().deltaTime();
  for (auto& [id, t] : _timers) t.Tick(dt);
}

void AnalyticsAdvanceEventsTimers::OnApplicationPause(bool paused) {
  if (paused) engine::PrefsStore::Get().SetString(kPrefsKey, Serialize(_timers));
}

void AnalyticsAdvanceEventsTimers::StartTimer(const std::string& id, bool saved) {
  auto it = _timers.find(id);
  // The saved flag counts only for a new id; an existing timer keeps its own and just restarts
  // from 0, unpaused.
  if (it == _timers.end()) it = _timers.emplace(id, AnalyticsTimer(saved)).first;
  it->second.Reset();
}

void AnalyticsAdvanceEventsTimers::PauseTimer(const std::string& id) {
  if (auto it = _timers.find(id); it != _timers.end()) it->second.Pause();
}

void AnalyticsAdvanceEventsTimers::ContinueTimer(const std::string& id) {
  if (auto it = _timers.find(id); it != _timers.end()) it->second.Continue();
}

float AnalyticsAdvanceEventsTimers::CompleteTimer(const std::string& id) {
  auto it = _timers.find(id);
  // An unknown id gives 0, the same as a timer that has not ticked yet.
  if (it == _timers.end()) return 0;
  float value = it->second.TimerValue();
  _timers.erase(it);
  return value;
}

void AnalyticsAdvanceEventsTimers::StopTimer(const std::string& id) { _timers.erase(id); }

// Borders must ascend, as each closes one range and opens the next: 30, 60, 120 give 0-30, 30-60,
// 60-120 and 120 to INT_MAX. Negative ones are skipped.
AnalyticsTimeRanges::AnalyticsTimeRanges(const std::vector<int>& borders) {
  int low = 0;
  for (int b : borders) {
    if (b < 0) continue;
    _diapasons.push_back({low, b});
    low = b;
  }
  _diapasons.push_back({low, INT_MAX});
}

std::string AnalyticsTimeRanges::GetDiapason(float time) const {
  for (size_t i = 0; i < _diapasons.size(); ++i) {
    const auto& r = _diapasons[i];
    // The low border belongs to the range and the high one does not, so 30 falls in 30_60.
    // Negative times and NaN match no range.
    if (!(static_cast<double>(r.LowBorder) <= time && time < static_cast<double>(r.HighBorder))) continue;
    if (i == 0) return "less_" + std::to_string(r.HighBorder);
    if (i + 1 == _diapasons.size()) return std::to_string(r.LowBorder) + "_plus";
    return std::to_string(r.LowBorder) + "_" + std::to_string(r.HighBorder);
  }
  return "diapason_error";
}

void AnalyticsButton::OnEnable() {
  // Registered with this as owner, so that OnDisable can remove it.
  if (_uiItem) _uiItem->OnClick.Add([this] { ClickHandler(); }, this);
}

void AnalyticsButton::OnDisable() {
  if (_uiItem) _uiItem->OnClick.RemoveOwner(this);
}

}  // namespace Analytics
