/*
 * Narrows the device's codes to the app's list. Both getters answer "" for a code the app lacks,
 * which makes the base's GetLanguageCode move on to its next step.
 */
#include "app/localization/AppLanguageDefinition.h"

#include <algorithm>

#include "app/platform/AppPlatform.h"

namespace Localization {

bool AppLanguageDefinition::IsLanguageSupported(const std::string& code) const {
  const auto& list = _languagesSettings.SupportedLanguages();
  return std::find(list.begin(), list.end(), code) != list.end();
}

std::string AppLanguageDefinition::GetLanguageWithDialect() const {
  std::string d = AbstractLanguageDefinition::GetLanguageWithDialect();
  // Taken before the plain check, so "zh-tw" wins even if "zh-hk" is listed too.
  if (d == "zh-hk" && IsLanguageSupported("zh-tw")) return "zh-tw";
  return IsLanguageSupported(d) ? d : "";
}

std::string AppLanguageDefinition::GetLanguage() const {
  std::string l = AbstractLanguageDefinition::GetLanguage();
  // With "en" and "ru" listed, a "uk" device gets "ru"; once "uk" is listed it stays "uk".
  if ((l == "ua" || l == "uk" || l == "be") && !IsLanguageSupported(l) && IsLanguageSupported("ru")) return "ru";
  if (Common::AppPlatform::IsAndroid() && l == "in" && !IsLanguageSupported("in") && IsLanguageSupported("id"))
    return "id";
  return IsLanguageSupported(l) ? l : "";
}

}  // namespace Localization
