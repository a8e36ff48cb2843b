/*
 * Looks a code up in the fixed list by exact, case-sensitive text, so callers pass lower case with
 * "-", as in "pt-br".
 */
#include "app/localization/RawLanguageDefinition.h"

#include <algorithm>

namespace Localization {

bool RawLanguageDefinition::IsLanguageSupported(const std::string& code) const {
  return std::any_of(SupportedRawLanguageCodes.begin(), SupportedRawLanguageCodes.end(),
                     [&code](const char* c) { return code == c; });
}

}  // namespace Localization
