#include "app/session/AppTimeCounterService.h"

#include <cmath>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Time.h"

void AppTimeCounterService::Initialize() {
  if (LastSessionTimer() > kMinReportedLastSession) RaiseInterrupt();
}

void AppTimeCounterService::Update() {
  float delta = engine::CurrentWorld::clock().unscaledDeltaTime();
  _currentSessionTimer += delta;
  _totalSessionTimer.SetValue(_totalSessionTimer.Value() + delta);
}

void AppTimeCounterService::OnApplicationPause(bool paused) {
  auto now = _utcNow();
  if (paused) {
    _appSuspendTime = now;
    _lastSessionTimer.SetValue(_currentSessionTimer);
    return;
  }
  // Before any pause the suspend time is the minimum date: the gap counts as endless.
  double gap = _appSuspendTime == std::chrono::system_clock::time_point::min()
                   ? INFINITY
                   : std::abs(std::chrono::duration<double>(now - _appSuspendTime).count());
  if (gap > _timeToResetSession) {
    RaiseInterrupt();
    _currentSessionTimer = 0;
  }
}

void AppTimeCounterService::RaiseInterrupt() {
  if (OnSessionInterrupt.Count() > 0) OnSessionInterrupt.Invoke(LastSessionTimerMin());
}
