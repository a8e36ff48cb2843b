/*
 * Keeps one language table in memory and answers text and prefab lookups from it. Every switch,
 * the constructor's first one included, goes through LocalizationChange, which settles on a
 * supported code, has LoadLanguage replace the table, saves the code and then tells analytics and
 * the listeners. LoadLanguage ends with some table in place even when no file can be read, so
 * lookups need no check for a loaded language.
 */
#include "app/localization/GoogleSheetsLocalizationController.h"

#include <algorithm>

#include "app/files/FileManager.h"
#include "app/localization/LocalizationUtils.h"
#include "engine/core/Log.h"

namespace Localization {
namespace {
constexpr engine::Color kRed{1, 0, 0};
}  // namespace

// Members are initialised in the order they are declared, so _appLanguageDefinition must stay
// declared before _savedLanguageCode, whose initialiser calls it.
GoogleSheetsLocalizationController::GoogleSheetsLocalizationController()
    : _savedLanguageCode(kSavedLanguageCodeKey, _appLanguageDefinition.GetLanguageCode()),
      _isManualLanguage(kIsManualLanguageKey, false) {
  // Auto-detection follows the device at every start, a saved hand-picked language included.
  std::string start = _languagesSettings.AutoDetectLanguage() ? GetLanguageCode() : _savedLanguageCode.Value();
  // Nothing is injected yet, so this first load reports to no analytics.
  LocalizationChange(start, false);
}

GoogleSheetsLocalizationController::GoogleSheetsLocalizationController(engine::di::Container& c)
    : GoogleSheetsLocalizationController(c.TryResolve<Common::IDebugService>()) {}

GoogleSheetsLocalizationController::GoogleSheetsLocalizationController(engine::di::Container& c,
                                                                       LanguagePropertySetter analyticsUserProperties)
    : GoogleSheetsLocalizationController(c.TryResolve<Common::IDebugService>(), std::move(analyticsUserProperties)) {}

// The delegated constructor has loaded the start language before this body runs, so the setter is
// first called at the next LocalizationChange. No listener can have subscribed by then either;
// whoever needs the start language reads CurrentLanguageCode.
GoogleSheetsLocalizationController::GoogleSheetsLocalizationController(Common::IDebugService* debugService,
                                                                       LanguagePropertySetter analyticsUserProperties)
    : GoogleSheetsLocalizationController() {
  _debugService = debugService;
  _analyticsUserProperties = std::move(analyticsUserProperties);
}

std::string GoogleSheetsLocalizationController::CurrentRawLanguageCode() const {
  // Without a choice by hand the raw code comes from the device, not from the loaded table: on an
  // "en-gb" device whose app list has only "en", the texts are "en" and the raw code is "en-gb".
  if (!_isManualLanguage.Value()) return _rawLanguageDefinition.GetLanguageCode();
  if (_rawLanguageDefinition.IsLanguageSupported(CurrentLanguageCode())) return CurrentLanguageCode();
  // Reached when the chosen language is not on the raw list, as with "fa-ir"; the default is the
  // one from the app's settings.
  return DefaultLanguageCode();
}

bool GoogleSheetsLocalizationController::IsArabic() const {
  std::string code = CurrentLanguageCode();
  // The match is exact, so a table that calls itself plain "fa" does not count.
  return code == "ar" || code == "fa-ir";
}

void GoogleSheetsLocalizationController::LocalizationChange(const std::string& languageCode, bool isManual) {
  std::string code = languageCode;
  if (!_appLanguageDefinition.IsLanguageSupported(code)) {
    // The replacement comes from the device or the default, not from the language shown until now.
    code = GetLanguageCode();
    engine::Log::Warning("Localization: language \"" + languageCode + "\" is not supported; \"" + code +
                         "\" is loaded");
  }
  // Only ever set, not cleared, so a later automatic change leaves CurrentRawLanguageCode
  // following the loaded language.
  if (isManual) _isManualLanguage = true;
  LoadLanguage(code);
  engine::Log::Info("Localization: \"" + code + "\" loaded" + (isManual ? " (chosen by hand)" : ""));
  _savedLanguageCode = code;
  if (_analyticsUserProperties) _analyticsUserProperties(code);
  // Comes last, so a listener that asks for texts or codes in its handler already gets the new
  // table.
  OnLocalizationChange.Invoke(code);
}

void GoogleSheetsLocalizationController::LoadLanguage(const std::string& code) {
  using Common::Utils::FileManager;
  std::string loaded = code;
  auto table =
      FileManager::LoadFromResources<LocalizationLanguage>(LocalizationUtils::GetLanguageFileResourcesPath(code));
  // When the default language itself failed there is nothing else to try, and its file is not read
  // a second time.
  if (!table && DefaultLanguageCode() != code) {
    loaded = DefaultLanguageCode();
    engine::Log::Error("Localization: the text file of \"" + code + "\" is missing or unreadable; the texts of \"" +
                       loaded + "\" are shown");
    table =
        FileManager::LoadFromResources<LocalizationLanguage>(LocalizationUtils::GetLanguageFileResourcesPath(loaded));
  }
  if (!table) {
    engine::Log::Error("Localization: no readable text file for \"" + loaded + "\"; every text is empty");
    // An empty table still carries a code, so CurrentLanguageCode stays usable while GetText
    // answers "" for each key.
    table = LocalizationLanguage{loaded, {}};
  }
  // The code inside the table is what CurrentLanguageCode returns and what prefab paths are built
  // from, so it must not stay empty.
  if (table->LanguageCode.empty()) {
    engine::Log::Warning("Localization: the text file of \"" + loaded + "\" names no LanguageCode; it is taken as \"" +
                         loaded + "\"");
    table->LanguageCode = loaded;
  }
  _currentLanguage = std::move(*table);
}

bool GoogleSheetsLocalizationController::HasText(const std::string& key) const {
  return _currentLanguage.TextValues.count(key) > 0;
}

std::string GoogleSheetsLocalizationController::GetText(const std::string& key) {
  std::string result;
  auto it = _currentLanguage.TextValues.find(key);
  // A missing key leaves the result empty, so it is reported here and again by the check below; a
  // key with an empty text gives only the second message.
  if (it == _currentLanguage.TextValues.end()) DebugLog("Missing text with key: " + key);
  else result = it->second;
  if (result.empty()) DebugLog("Empty localized text with key: " + key + ", languageCode: " + CurrentLanguageCode());
  return result;
}

engine::Prefab GoogleSheetsLocalizationController::GetSceneObject(const std::string& key) {
  // The code is the loaded table's own, so after a fallback to the default texts the default
  // language's prefabs are used as well.
  std::string path = std::string(kPrefabsFolder) + "/" + CurrentLanguageCode() + "/" + key;
  if (engine::Prefabs::Has(path)) return engine::Prefabs::Get(path);
  engine::Log::Error("Missing localized prefab with key: " + key + ", languageCode: " + CurrentLanguageCode());
  return {};
}

void GoogleSheetsLocalizationController::DebugLog(const std::string& message) {
  if (_debugService) _debugService->Log(message, kRed);
  else engine::Log::Warning(message);
}

}  // namespace Localization
