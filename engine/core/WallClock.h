// The app's one clock of dates and wall time. In a window it is the system clock; a headless run
// starts it at a given moment (--now, else the real start) and moves it with the unscaled game
// time, so a script's waits are real time passing for everything that reads a date. Local time is
// the process's zone (TZ). Timeouts do not read this clock: they stay on the monotonic game clock.
// Kept per run (engine/core/RunContext.h).
#pragma once
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // From now on Now() is `start` plus the current world's unscaled time.
  static void SetStart(TimePoint start);
  // Back to the system clock.
  static void UseSystemClock();
  static std::optional<TimePoint> start();

  // Local calendar time in the process's zone.
  static std::tm ToLocal(TimePoint t);
  // A local calendar time (fields may run over, as mktime allows) back to a moment; the zone's
  // own daylight-saving rule decides the offset for that day.
  static TimePoint FromLocal(std::tm local);
  // The same local clock time `days` calendar days later.
  static TimePoint AddLocalDays(TimePoint t, int days);
  // Seconds the local zone is ahead of UTC at `t`.
  static long UtcOffsetSeconds(TimePoint t);
  // "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS", local time; nothing for anything else.
  static std::optional<TimePoint> ParseLocal(const std::string& text);
  // "YYYY-MM-DDTHH:MM:SS" in local time.
  static std::string FormatLocal(TimePoint t);
  // Local time with its offset: "YYYY-MM-DDTHH:MM:SS+01:00".
  static std::string FormatLocalWithOffset(TimePoint t);
};

}  // namespace engine
