// The app's own languages, from the languages settings, with the regional stand-ins the app
// offers: Hong Kong reads traditional Chinese, Ukrainian and Belarusian devices fall back to
// Russian when their own language is missing, and old Android devices say "in" for Indonesian.
#pragma once
#include "app/localization/AbstractLanguageDefinition.h"
#include "app/localization/LocalizationLanguagesSettings.h"

namespace Localization {

class AppLanguageDefinition : public AbstractLanguageDefinition {
 public:
  std::string DefaultLanguageCode() const override { return _languagesSettings.DefaultLanguageCode(); }
  bool AutoDetectLanguage() const { return _languagesSettings.AutoDetectLanguage(); }
  bool IsLanguageSupported(const std::string& code) const override;
  std::string GetLanguageWithDialect() const override;
  std::string GetLanguage() const override;

 private:
  LocalizationLanguagesSettings _languagesSettings;
};

}  // namespace Localization
