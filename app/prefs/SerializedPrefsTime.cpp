/*
 * Turns a time point into fixed-width local text for the preference store and back again. SetValue
 * stores what Format returns; GetValue hands the stored text, or the formatted default when the
 * key is absent, to Parse, and falls back to the default with a warning if Parse refuses it. The
 * text carries its own UTC offset, so it still names the same instant when read after the device's
 * time zone has changed.
 */
#include "app/prefs/SerializedPrefsTime.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kHoursPerHalfDay = 12;
// The widest offset the pattern's readers accept.
constexpr int kMaxOffsetHours = 14;
// "yyyy.MM.dd hh.mm.ss tt zzz" filled in.
constexpr size_t kFormattedLength = 29;

// Takes plain digits only, with no sign or blank: "07" goes 0, then 0 * 10 + 7 = 7. The caller
// must make sure pos + count lies within the text.
bool ReadDigits(const std::string& s, size_t pos, size_t count, int& out) {
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table, so it must already be known to be 1 to 12.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::string SerializedPrefsTime::Format(TimePoint value) {
  // Floor rounds towards the past even before 1970: half a second before the epoch becomes -1, not
  // 0.
  auto seconds = std::chrono::floor<std::chrono::seconds>(value);
  std::time_t t = std::chrono::system_clock::to_time_t(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  long offset = local.tm_gmtoff;
  char sign = offset < 0 ? '-' : '+';
  // With the sign kept apart, the divisions work on a positive number: -12600 s prints as '-', 3
  // hours and 30 minutes, "-03:30".
  if (offset < 0) offset = -offset;
  // Hours 0 and 12 both print as 12, and 14 prints as 2.
  int hour12 = local.tm_hour % kHoursPerHalfDay == 0 ? kHoursPerHalfDay : local.tm_hour % kHoursPerHalfDay;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d.%02d.%02d %02d.%02d.%02d %s %c%02ld:%02ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, hour12, local.tm_min, local.tm_sec,
                local.tm_hour < kHoursPerHalfDay ? "AM" : "PM", sign, offset / kSecondsPerHour,
                (offset % kSecondsPerHour) / kSecondsPerMinute);
  return buffer;
}

std::optional<SerializedPrefsTime::TimePoint> SerializedPrefsTime::Parse(const std::string& s) {
  // Every fixed index below relies on this exact length.
  if (s.size() != kFormattedLength) return std::nullopt;
  // Fixed separators at fixed places.
  static constexpr std::pair<size_t, char> kSeparators[] = {{4, '.'},  {7, '.'},  {10, ' '}, {13, '.'},
                                                            {16, '.'}, {19, ' '}, {22, ' '}, {26, ':'}};
  for (auto [pos, c] : kSeparators)
    if (s[pos] != c) return std::nullopt;
  int year, month, day, hour, minute, second, offH, offM;
  if (!ReadDigits(s, 0, 4, year) || !ReadDigits(s, 5, 2, month) || !ReadDigits(s, 8, 2, day) ||
      !ReadDigits(s, 11, 2, hour) || !ReadDigits(s, 14, 2, minute) || !ReadDigits(s, 17, 2, second) ||
      !ReadDigits(s, 24, 2, offH) || !ReadDigits(s, 27, 2, offM))
    return std::nullopt;
  std::string designator = s.substr(20, 2);
  char sign = s[23];
  if ((designator != "AM" && designator != "PM") || (sign != '+' && sign != '-')) return std::nullopt;
  // The month is tested before DaysInMonth uses it. The offset is compared as a total in minutes,
  // so 14:00 (840) passes and 14:01 (841) does not.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 1 ||
      hour > kHoursPerHalfDay || minute > 59 || second > 59 || offM > 59 || offH * 60 + offM > kMaxOffsetHours * 60)
    return std::nullopt;
  // The remainder turns 12 into 0: 12 AM gives 0, 12 PM gives 12 and 2 PM gives 14.
  int hour24 = hour % kHoursPerHalfDay + (designator == "PM" ? kHoursPerHalfDay : 0);
  using namespace std::chrono;
  sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                 std::chrono::day{static_cast<unsigned>(day)}};
  int offsetSeconds = (offH * kSecondsPerHour + offM * kSecondsPerMinute) * (sign == '-' ? -1 : 1);
  // Local time minus offset is UTC: 14:07:09 at +03:00 gives 11:07:09. The sum may cross into a
  // neighbouring day.
  auto utc = date + hours{hour24} + minutes{minute} + seconds{second} - seconds{offsetSeconds};
  return time_point_cast<system_clock::duration>(utc);
}

SerializedPrefsTime::TimePoint SerializedPrefsTime::GetValue() const {
  std::string text = engine::PrefsStore::Get().GetString(_prefsName, Format(_defaultValue));
  if (auto parsed = Parse(text)) return *parsed;
  engine::Log::Warning("prefs: \"" + _prefsName + "\" holds \"" + text + "\", which is no time in the pattern " +
                       kPattern + "; reading the default");
  // Floored to match what the default would read as after a trip through the store.
  return std::chrono::floor<std::chrono::seconds>(_defaultValue);
}

void SerializedPrefsTime::SetValue(TimePoint value) { engine::PrefsStore::Get().SetString(_prefsName, Format(value)); }
