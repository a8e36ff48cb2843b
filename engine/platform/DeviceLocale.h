// The device's language: the identifier with its region ("en_US") and the bare language ("en"),
// as the sources give them (letter case and separator are left to the callers' rules). Sources in
// order: a locale set for the run (--locale, tests), SDL's preferred locales, the LANG variable.
// The answer is read once per run and kept.
#pragma once
#include <optional>
#include <string>

namespace engine {

struct LocaleId {
  std::string language;  // "en"
  std::string region;    // "US", or empty
  // "en_US", or "en" without a region.
  std::string WithRegion() const { return region.empty() ? language : language + "_" + region; }
};

class DeviceLocale {
 public:
  static std::string LanguageWithRegion() { return Get().WithRegion(); }
  static std::string Language() { return Get().language; }
  static LocaleId Get();

  // Fixes the run's locale (a form Parse accepts); a form it refuses is logged and ignored.
  static bool Set(const std::string& locale);
  // Back to asking the platform.
  static void Clear();

  // "en_US", "en-us", "en_US.UTF-8", "sr_RS@latin", "de": the language (2 or 3 letters) and an
  // optional region (2 letters or 3 digits). Nothing for anything else, "C" and "POSIX" included.
  static std::optional<LocaleId> Parse(const std::string& text);
};

}  // namespace engine
