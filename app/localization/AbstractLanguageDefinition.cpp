/*
 * Turns the device locale into a code from the definition's list. GetLanguageCode calls the
 * virtual getters, so a definition that overrides them changes what each step tries, and an empty
 * answer sends it on to the next step.
 */
#include "app/localization/AbstractLanguageDefinition.h"

#include <cctype>

#include "engine/platform/DeviceLocale.h"

namespace Localization {
namespace {
std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, so the char is made unsigned
  // first.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}
}  // namespace

std::string AbstractLanguageDefinition::GetLanguageWithDialect() const {
  std::string d = Lower(engine::DeviceLocale::LanguageWithRegion());
  for (char& ch : d)
    if (ch == '_') ch = '-';
  return d == "es-us" ? "es-mx" : d;
}

std::string AbstractLanguageDefinition::GetLanguage() const {
  std::string l = Lower(engine::DeviceLocale::Language());
  return l == "iw" ? "he" : l;
}

std::string AbstractLanguageDefinition::GetLanguageCode() const {
  std::string d = GetLanguageWithDialect();
  if (!d.empty() && IsLanguageSupported(d)) return d;
  std::string l = GetLanguage();
  if (!l.empty() && IsLanguageSupported(l)) return l;
  return DefaultLanguageCode();
}

}  // namespace Localization
