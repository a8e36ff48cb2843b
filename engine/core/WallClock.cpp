/*
 * Tells the current time and converts between moments and local calendar text. Without a set start
 * Now() reads the system clock; with one it adds the world's unscaled time to it. Conversions pass
 * through ToLocal and FromLocal, so parsing, formatting and day steps follow one zone rule.
 */
#include "engine/core/WallClock.h"

#include <cstdio>

#include "engine/core/CurrentWorld.h"
#include "engine/core/RunContext.h"

namespace engine {
namespace {
struct WallClockState {
  // Empty means the system clock, so a new run begins on it.
  std::optional<WallClock::TimePoint> start;
};
WallClockState& S() { return RunContext::Current().get<WallClockState>(); }
}  // namespace

WallClock::TimePoint WallClock::Now() {
  const auto& start = S().start;
  if (!start) return std::chrono::system_clock::now();
  // With no world yet, time stands at the start, as UnscaledTime() needs a world.
  double elapsed = CurrentWorld::Exists() ? CurrentWorld::UnscaledTime() : 0.0;
  return *start +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(elapsed));
}

void WallClock::SetStart(TimePoint start) { S().start = start; }
void WallClock::UseSystemClock() { S().start.reset(); }
std::optional<WallClock::TimePoint> WallClock::start() { return S().start; }

std::tm WallClock::ToLocal(TimePoint t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&secs, &local);
  return local;
}

WallClock::TimePoint WallClock::FromLocal(std::tm local) {
  // -1 has mktime work out daylight saving for the date, whatever flag the caller's copy carried.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

WallClock::TimePoint WallClock::AddLocalDays(TimePoint t, int days) {
  // tm holds no fractions of a second, so they are set aside and added back; mktime turns 31
  // January plus 1 day, mday 32, into 1 February.
  auto whole = std::chrono::floor<std::chrono::seconds>(t);
  std::tm local = ToLocal(whole);
  local.tm_mday += days;
  return FromLocal(local) + (t - whole);
}

long WallClock::UtcOffsetSeconds(TimePoint t) { return ToLocal(t).tm_gmtoff; }

std::optional<WallClock::TimePoint> WallClock::ParseLocal(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  bool withSeconds = text.size() == 19;
  if (text.size() != 16 && !withSeconds) return std::nullopt;
  int n = withSeconds ? std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used)
                      : std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &y, &mo, &d, &h, &mi, &used);
  if (n != (withSeconds ? 6 : 5) || used != static_cast<int>(text.size())) return std::nullopt;
  // %2d skips blanks without counting them in its width, so "2024-1-  5T10:30" scans to its end at
  // 16 characters; the fixed separator places reject it.
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return std::nullopt;
  if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
    return std::nullopt;
  std::tm local{};
  local.tm_year = y - 1900;
  local.tm_mon = mo - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = mi;
  local.tm_sec = s;
  TimePoint t = FromLocal(local);
  // 31 February and the like would roll over into another day: refuse instead.
  std::tm back = ToLocal(t);
  if (back.tm_mday != d || back.tm_mon != mo - 1) return std::nullopt;
  return t;
}

std::string WallClock::FormatLocal(TimePoint t) {
  std::tm local = ToLocal(t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
  return buf;
}

std::string WallClock::FormatLocalWithOffset(TimePoint t) {
  long off = UtcOffsetSeconds(t);
  char sign = off < 0 ? '-' : '+';
  // The sign is taken off first so both parts print positive: -12600 gives -03:30.
  if (off < 0) off = -off;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%c%02ld:%02ld", sign, (off / 3600) % 100, (off / 60) % 60);
  return FormatLocal(t) + buf;
}

}  // namespace engine
