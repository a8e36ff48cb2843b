// Foreground time: the current session, the session before the last pause, and the total since
// install (the last two kept in the preferences). A pause longer than 120 s ends the session.
// The total counts in memory and is committed on pause, on quit and once a minute: a write per
// frame would keep the store rewriting its file, and a float stops growing after some 146 hours.
#pragma once
#include <chrono>
#include <functional>

#include "app/prefs/SerializedPrefsFloat.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/Interfaces.h"

class AppTimeCounterService : public engine::Component, public engine::di::IInitializable {
 public:
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr float _timeToResetSession = 120.0f;
  static constexpr float kSecondsPerMinute = 60.0f;
  static constexpr const char* kTotalSessionTimerPrefsName = "Common.TotalSessionTimer";
  static constexpr const char* kLastSessionTimerPrefsName = "Common.LastSessionTimer";
  // A stored last session shorter than this is not reported at start.
  static constexpr float kMinReportedLastSession = 1.0f;
  // Real seconds between commits of the total while the app runs.
  static constexpr double kCommitIntervalSeconds = 60.0;

  // Minutes of the session that ended.
  engine::Event<float> OnSessionInterrupt;

  void Awake() override;
  void Initialize() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  float TotalSessionTimer() const { return static_cast<float>(_total); }
  float TotalSessionTimerMin() const { return TotalSessionTimer() / kSecondsPerMinute; }
  float LastSessionTimer() const { return _lastSessionTimer.Value(); }
  float LastSessionTimerMin() const { return LastSessionTimer() / kSecondsPerMinute; }
  float CurrentSessionTimer() const { return _currentSessionTimer; }
  void ResetSessionTimeService() { _currentSessionTimer = 0; }

  // Where "now" comes from; the system clock unless a test sets another.
  void SetUtcClock(UtcClock clock) { _utcNow = std::move(clock); }

 private:
  void RaiseInterrupt();
  void Load();
  void CommitTotal();
  // A stored timer that is not a finite non-negative number counts as 0, with a log line.
  static float ReadTimer(SerializedPrefsFloat& pref, const char* name);

  SerializedPrefsFloat _totalSessionTimer{kTotalSessionTimerPrefsName, 0.0f};
  SerializedPrefsFloat _lastSessionTimer{kLastSessionTimerPrefsName, 0.0f};
  std::chrono::system_clock::time_point _appSuspendTime = std::chrono::system_clock::time_point::min();
  float _currentSessionTimer = 0;
  double _total = 0;
  double _sinceCommit = 0;
  bool _loaded = false;
  UtcClock _utcNow = [] { return std::chrono::system_clock::now(); };
};
