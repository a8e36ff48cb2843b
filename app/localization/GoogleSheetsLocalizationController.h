// The app's localization controller over the built-in text tables (made from the team's
// spreadsheets). Picks the start language from the saved choice or the device, loads one table,
// and keeps the last loaded code and whether a parent ever chose by hand in the preferences.
#pragma once
#include <functional>
#include <string>

#include "app/debug/IDebugService.h"
#include "app/localization/AppLanguageDefinition.h"
#include "app/localization/ILocalizationController.h"
#include "app/localization/LocalizationLanguage.h"
#include "app/localization/LocalizationLanguagesSettings.h"
#include "app/localization/RawLanguageDefinition.h"
#include "app/prefs/SerializedPrefsBool.h"
#include "app/prefs/SerializedPrefsString.h"
#include "engine/di/Container.h"

namespace Localization {

class GoogleSheetsLocalizationController : public ILocalizationController {
 public:
  static constexpr const char* kSavedLanguageCodeKey = "SAVED_LANGUAGE_CODE";
  static constexpr const char* kIsManualLanguageKey = "SAVED_LANGUAGE_IS_MANUAL";
  static constexpr const char* kPrefabsFolder = "Localization/Prefabs";
  // Sets the analytics user property Language; empty while no analytics is bound.
  using LanguagePropertySetter = std::function<void(const std::string&)>;

  // The container's way: the debug service from the container when bound.
  explicit GoogleSheetsLocalizationController(engine::di::Container& c);
  GoogleSheetsLocalizationController(engine::di::Container& c, LanguagePropertySetter analyticsUserProperties);
  explicit GoogleSheetsLocalizationController(Common::IDebugService* debugService,
                                              LanguagePropertySetter analyticsUserProperties = {});

  std::string DefaultLanguageCode() const override { return _languagesSettings.DefaultLanguageCode(); }
  std::string CurrentRawLanguageCode() const override;
  std::string CurrentLanguageCode() const override { return _currentLanguage.LanguageCode; }
  bool IsArabic() const override;
  std::string GetLanguageCode() const override { return _appLanguageDefinition.GetLanguageCode(); }
  void LocalizationChange(const std::string& languageCode, bool isManual) override;
  bool HasText(const std::string& key) const override;
  std::string GetText(const std::string& key) override;
  engine::Prefab GetSceneObject(const std::string& key) override;

 private:
  GoogleSheetsLocalizationController();
  // Fills _currentLanguage with `code`'s table, or the default language's when it has none.
  void LoadLanguage(const std::string& code);
  void DebugLog(const std::string& message);

  Common::IDebugService* _debugService = nullptr;
  LanguagePropertySetter _analyticsUserProperties;
  LocalizationLanguagesSettings _languagesSettings;
  RawLanguageDefinition _rawLanguageDefinition;
  AppLanguageDefinition _appLanguageDefinition;
  SerializedPrefsString _savedLanguageCode;
  SerializedPrefsBool _isManualLanguage;
  LocalizationLanguage _currentLanguage;
};

}  // namespace Localization
