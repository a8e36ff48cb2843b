/*
 * Counts unscaled frame time into a current session and a running total, and decides on resume
 * whether the pause ended the session. A pause stores the current session as the last one, so the
 * interrupt raised on resume or at the next start reports that stored value.
 */
#include "app/session/AppTimeCounterService.h"

#include <cmath>

#include <string>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

float AppTimeCounterService::ReadTimer(SerializedPrefsFloat& pref, const char* name) {
  const float value = pref.Value();
  if (std::isfinite(value) && value >= 0) return value;
  engine::Log::Warning("AppTimeCounter: stored " + std::string(name) + " is " + std::to_string(value) +
                       ", not a time; counting from 0");
  pref.SetValue(0.0f);
  return 0.0f;
}

void AppTimeCounterService::Load() {
  if (_loaded) return;
  _loaded = true;
  // The total is copied into memory, while the last session is read straight from its preference.
  // The second call therefore matters only for writing 0 over a bad stored value.
  _total = ReadTimer(_totalSessionTimer, kTotalSessionTimerPrefsName);
  ReadTimer(_lastSessionTimer, kLastSessionTimerPrefsName);
}

void AppTimeCounterService::Awake() {
  Load();
  if (engine::World::Exists()) engine::World::Get().OnQuit.Add([this] { CommitTotal(); }, this);
}

void AppTimeCounterService::Initialize() {
  Load();
  // Reports the session stored by the previous run: 90 s goes out as 1.5 minutes, exactly 1 s is
  // not reported.
  if (LastSessionTimer() > kMinReportedLastSession) RaiseInterrupt();
}

void AppTimeCounterService::Update() {
  Load();
  float delta = engine::CurrentWorld::clock().unscaledDeltaTime();
  _currentSessionTimer += delta;
  _total += delta;
  _sinceCommit += delta;
  if (_sinceCommit >= kCommitIntervalSeconds) CommitTotal();
}

void AppTimeCounterService::OnDestroy() {
  if (engine::World::Exists()) engine::World::Get().OnQuit.RemoveOwner(this);
}

void AppTimeCounterService::CommitTotal() {
  _sinceCommit = 0;
  _totalSessionTimer.SetValue(static_cast<float>(_total));
}

void AppTimeCounterService::OnApplicationPause(bool paused) {
  auto now = _utcNow();
  if (paused) {
    _appSuspendTime = now;
    _lastSessionTimer.SetValue(_currentSessionTimer);
    CommitTotal();
    return;
  }
  // Before any pause the suspend time is the minimum date: the gap counts as endless.
  double gap = _appSuspendTime == std::chrono::system_clock::time_point::min()
                   ? INFINITY
                   : std::abs(std::chrono::duration<double>(now - _appSuspendTime).count());
  // A gap of exactly 120 s keeps the session running. The gap is absolute, so a clock set back by
  // 10 minutes also ends it.
  if (gap > _timeToResetSession) {
    RaiseInterrupt();
    _currentSessionTimer = 0;
  }
}

void AppTimeCounterService::RaiseInterrupt() {
  if (OnSessionInterrupt.Count() > 0) OnSessionInterrupt.Invoke(LastSessionTimerMin());
}
