// A date-time preference, stored as text in the pattern "yyyy.MM.dd hh.mm.ss tt zzz" (12-hour
// clock, AM/PM, offset from UTC), e.g. "2024.03.05 02.07.09 PM +03:00". Whole seconds only.
#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "app/prefs/SerializedPrefsValue.h"

class SerializedPrefsTime : public SerializedPrefsValue<std::chrono::system_clock::time_point> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static constexpr const char* kPattern = "yyyy.MM.dd hh.mm.ss tt zzz";

  using SerializedPrefsValue::SerializedPrefsValue;
  using SerializedPrefsValue::operator=;

  // A stored text that does not match the pattern logs and reads as the default.
  TimePoint GetValue() const override;
  void SetValue(TimePoint value) override;

  // In the local time zone, with its offset at that moment.
  static std::string Format(TimePoint value);
  // Honours the text's own offset; nothing when the text does not match the pattern exactly.
  static std::optional<TimePoint> Parse(const std::string& text);
};
