/*
 * Holds one table of language codes and native names, and looks names up in it by code.
 */
#include "ui/localization/LanguageNames.h"

#include "engine/core/Log.h"

namespace Localization {

const std::vector<LanguageName>& SelectableLanguages() {
  // Built on the first call and kept for the rest of the program, so callers may hold the returned
  // reference. The names are UTF-8 text, so the file must keep that encoding.
  static const std::vector<LanguageName> languages = {
      {"ru", "Русский"},
      {"uk", "Українська"},
      {"be", "Беларуская"},
      {"kk", "Қазақ тілі"},
      {"en", "English"},
      {"en-gb", "English (UK)"},
      {"en-ca", "English (Canada)"},
      {"ar", "العربية"},
      {"de", "Deutsch"},
      {"es", "Español"},
      {"es-mx", "Español (México)"},
      {"es-cl", "Español (Chile)"},
      {"fr", "Français"},
      {"fr-ca", "Français (Canada)"},
      {"hi", "हिन्दी"},
      {"id", "Bahasa Indonesia"},
      {"it", "Italiano"},
      {"ja", "日本語"},
      {"ko", "한국어"},
      {"ms", "Bahasa Melayu"},
      {"pl", "Polski"},
      {"pt", "Português"},
      {"pt-br", "Português (Brasil)"},
      {"th", "ไทย"},
      {"tr", "Türkçe"},
      {"vi", "Tiếng Việt"},
      {"zh", "中文（简体）"},
      {"zh-tw", "中文（繁體）"},
      {"he", "עברית"},
  };
  return languages;
}

// Exact match over the table: "en-gb" gives its own entry, while "en-us" does not fall back to
// "en" and comes back as "en-us".
std::string NativeLanguageName(const std::string& code) {
  for (const auto& l : SelectableLanguages())
    if (l.code == code) return l.nativeName;
  engine::Log::Warning("localization: no native name for language \"" + code + "\"; showing the code");
  return code;
}

}  // namespace Localization
