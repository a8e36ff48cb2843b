// The app's language settings: the default code, whether the device language is taken at every
// start, and the languages the app has texts for. Read from the built-in settings file when the
// holder is made; a missing or broken file gives the built-in record, so there is always a
// language to show.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Localization {

struct LocalizationLanguagesSettingsData {
  std::string DefaultLanguageCode;
  bool AutoDetectLanguage = false;
  std::vector<std::string> SupportedLanguages;

  // What the shipped file says: "en" by default, the fixed regional codes, the saved choice kept.
  static LocalizationLanguagesSettingsData BuiltIn();
};

void from_json(const nlohmann::json& j, LocalizationLanguagesSettingsData& data);

class LocalizationLanguagesSettings {
 public:
  static constexpr const char* kResourcePath = "Localization/Settings/LanguagesSettings.json";

  LocalizationLanguagesSettings();

  const std::string& DefaultLanguageCode() const { return _data.DefaultLanguageCode; }
  bool AutoDetectLanguage() const { return _data.AutoDetectLanguage; }
  const std::vector<std::string>& SupportedLanguages() const { return _data.SupportedLanguages; }

 private:
  LocalizationLanguagesSettingsData _data;
};

}  // namespace Localization
