/*
 * Finds the locale and keeps it in the current RunContext. Get prefers the one fixed by Set, then
 * the cached answer, and otherwise asks SDL and then LANG. Text from all three sources passes
 * through Parse, so they obey the same rules.
 */
#include "engine/platform/DeviceLocale.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace engine {
namespace {
struct DeviceLocaleState {
  std::optional<LocaleId> fixed;   // set for the run
  std::optional<LocaleId> cached;  // asked once
};
DeviceLocaleState& S() { return RunContext::Current().get<DeviceLocaleState>(); }

// The cast matters because the ctype functions are undefined for negative char values. An empty
// string passes, so callers check the length themselves.
bool AllOf(const std::string& s, int (*pred)(int)) {
  for (char ch : s)
    if (!pred(static_cast<unsigned char>(ch))) return false;
  return true;
}

std::optional<LocaleId> FromSdl() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return std::nullopt;
  std::optional<LocaleId> found;
  // SDL ends the array with an entry whose language is null. Entries that Parse refuses are
  // skipped, and the first accepted one wins.
  for (SDL_Locale* l = locales; l->language && !found; ++l) {
    std::string text = l->language;
    if (l->country) text += std::string("_") + l->country;
    found = DeviceLocale::Parse(text);
  }
  // Freed only after the loop; found holds its own strings, so nothing points into the list any
  // more.
  SDL_free(locales);
  return found;
}

std::optional<LocaleId> FromEnvironment() {
  const char* lang = std::getenv("LANG");
  return lang ? DeviceLocale::Parse(lang) : std::nullopt;
}

LocaleId Ask() {
  if (auto l = FromSdl()) return *l;
  if (auto l = FromEnvironment()) return *l;
  Log::Warning("DeviceLocale: neither SDL nor LANG names a language; the device language is unknown");
  return {};
}
}  // namespace

std::optional<LocaleId> DeviceLocale::Parse(const std::string& text) {
  // Drops the encoding and modifier: "en_US.UTF-8" becomes "en_US". Without either mark,
  // find_first_of gives npos and the whole text is kept.
  std::string s = text.substr(0, text.find_first_of(".@"));
  size_t sep = s.find_first_of("_-");
  LocaleId id;
  id.language = s.substr(0, sep);
  if (sep != std::string::npos) id.region = s.substr(sep + 1);
  bool languageOk = (id.language.size() == 2 || id.language.size() == 3) && AllOf(id.language, std::isalpha);
  // An empty region is accepted only when there was no separator, so "en" passes and "en_" does
  // not.
  bool regionOk = id.region.empty() ? sep == std::string::npos
                                    : (id.region.size() == 2 && AllOf(id.region, std::isalpha)) ||
                                          (id.region.size() == 3 && AllOf(id.region, std::isdigit));
  if (!languageOk || !regionOk) return std::nullopt;
  return id;
}

LocaleId DeviceLocale::Get() {
  DeviceLocaleState& s = S();
  if (s.fixed) return *s.fixed;
  // An unknown language is cached too, as an empty LocaleId, so the platform is not asked again on
  // each call.
  if (!s.cached) s.cached = Ask();
  return *s.cached;
}

bool DeviceLocale::Set(const std::string& locale) {
  auto id = Parse(locale);
  if (!id) {
    Log::Warning("DeviceLocale: '" + locale + "' is no locale like en_US; the platform's is used");
    return false;
  }
  S().fixed = id;
  return true;
}

// Drops the cached answer along with the fixed one, so the next Get asks the platform afresh.
void DeviceLocale::Clear() { S() = DeviceLocaleState{}; }

}  // namespace engine
