/*
 * Loads the language settings and fills their gaps from a built-in record, so that the default
 * code and the supported list are not left empty. Parsing is lenient about absent keys, which come
 * out as empty values, and the constructor then repairs them one by one.
 */
#include "app/localization/LocalizationLanguagesSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/files/FileManager.h"
#include "app/localization/RawLanguageDefinition.h"
#include "engine/core/Log.h"

namespace Localization {

LocalizationLanguagesSettingsData LocalizationLanguagesSettingsData::BuiltIn() {
  LocalizationLanguagesSettingsData data;
  data.DefaultLanguageCode = RawLanguageDefinition::kDefaultLanguageCode;
  data.AutoDetectLanguage = false;
  // Shares the raw definition's array, so a code added there also joins the built-in app list.
  data.SupportedLanguages.assign(std::begin(RawLanguageDefinition::SupportedRawLanguageCodes),
                                 std::end(RawLanguageDefinition::SupportedRawLanguageCodes));
  return data;
}

// Absent keys give empty values here instead of an error; the constructor relies on that emptiness
// to see what to replace.
void from_json(const nlohmann::json& j, LocalizationLanguagesSettingsData& data) {
  if (!j.is_object()) throw std::invalid_argument("the languages settings are not an object");
  data.DefaultLanguageCode = j.value("DefaultLanguageCode", std::string());
  data.AutoDetectLanguage = j.value("AutoDetectLanguage", false);
  data.SupportedLanguages = j.value("SupportedLanguages", std::vector<std::string>());
}

LocalizationLanguagesSettings::LocalizationLanguagesSettings() {
  auto loaded = Common::Utils::FileManager::LoadFromResources<LocalizationLanguagesSettingsData>(kResourcePath);
  LocalizationLanguagesSettingsData builtIn = LocalizationLanguagesSettingsData::BuiltIn();
  if (!loaded) {
    engine::Log::Error(std::string("Localization: ") + kResourcePath +
                       " is missing or unreadable; the built-in settings are used (default \"" +
                       builtIn.DefaultLanguageCode + "\")");
    _data = builtIn;
    return;
  }
  _data = *loaded;
  // Each field is replaced on its own: a file that gives only the default "de" keeps "de", leaves
  // auto-detection off and gets the 29 built-in codes.
  if (_data.SupportedLanguages.empty()) {
    engine::Log::Error(std::string("Localization: ") + kResourcePath +
                       " names no supported languages; the built-in list is used");
    _data.SupportedLanguages = builtIn.SupportedLanguages;
  }
  if (_data.DefaultLanguageCode.empty()) {
    engine::Log::Error(std::string("Localization: ") + kResourcePath + " names no default language; \"" +
                       builtIn.DefaultLanguageCode + "\" is used");
    _data.DefaultLanguageCode = builtIn.DefaultLanguageCode;
  }
}

}  // namespace Localization
