// Stopwatches for timing what a player does, run with the game's frame time; the ones marked saved
// outlive an app pause ("ANALYTICS_TIMERS"). Duration buckets such as less_30 or 120_plus.
// Nothing in the app places the timers yet; they are here for scenes that want to time things.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class UIItem;
}

namespace Analytics {

class AnalyticsTimer {
 public:
  AnalyticsTimer() = default;
  AnalyticsTimer(bool saved, float value = 0, bool paused = false)
      : _paused(paused), _timerValue(value), _saved(saved) {}
  float TimerValue() const { return _timerValue; }
  bool Saved() const { return _saved; }
  bool Paused() const { return _paused; }
  void Tick(float deltaTime) {
    if (!_paused) _timerValue += deltaTime;
  }
  void Reset() {
    _timerValue = 0;
    _paused = false;
  }
  void Pause() { _paused = true; }
  void Continue() { _paused = false; }

 private:
  bool _paused = false;
  float _timerValue = 0;
  bool _saved = false;
};

class AnalyticsAdvanceEventsTimers : public engine::Component {
 public:
  static constexpr const char* kPrefsKey = "ANALYTICS_TIMERS";

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void StartTimer(const std::string& id, bool saved);
  void PauseTimer(const std::string& id);
  void ContinueTimer(const std::string& id);
  float CompleteTimer(const std::string& id);
  void StopTimer(const std::string& id);
  void StopAllTimers() { _timers.clear(); }

  const std::map<std::string, AnalyticsTimer>& Timers() const { return _timers; }
  // The stored map; an unreadable value reads as empty, with one log line.
  static std::map<std::string, AnalyticsTimer> Parse(const std::string& json);
  static std::string Serialize(const std::map<std::string, AnalyticsTimer>& timers);

 private:
  std::map<std::string, AnalyticsTimer> _timers;
};

struct AnalyticsTimeRange {
  int LowBorder = 0;
  int HighBorder = 0;
};

class AnalyticsTimeRanges {
 public:
  explicit AnalyticsTimeRanges(const std::vector<int>& borders);
  // "less_30", "30_60", "120_plus"; "diapason_error" outside every range.
  std::string GetDiapason(float time) const;
  const std::vector<AnalyticsTimeRange>& Ranges() const { return _diapasons; }

 private:
  std::vector<AnalyticsTimeRange> _diapasons;
};

// Hooks kept for scenes that may report through them; they do nothing.
class AnalyticsController {
 public:
  static void LogEvent(const std::string&, const std::string&, const std::string&) {}
  static void LogEvent(const std::string&, const std::string&, float) {}
  static void LogEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&) {}
  void ExampleEvents() {}
};

class AnalyticsButton : public engine::Component {
 public:
  engine::UIItem* _uiItem = nullptr;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ClickHandler() {}
};

}  // namespace Analytics
