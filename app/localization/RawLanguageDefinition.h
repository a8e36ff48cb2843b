// The fixed regional list the remote content and the cross-promotion key their content by; it does
// not follow the app's own settings.
#pragma once
#include <array>

#include "app/localization/AbstractLanguageDefinition.h"

namespace Localization {

class RawLanguageDefinition : public AbstractLanguageDefinition {
 public:
  static constexpr const char* kDefaultLanguageCode = "en";
  static constexpr std::array<const char*, 29> SupportedRawLanguageCodes = {
      "ru", "uk", "be", "kk", "en", "en-gb", "en-ca", "ar",    "de", "es", "es-mx", "es-cl", "fr",    "fr-ca", "hi",
      "id", "it", "ja", "ko", "ms", "pl",    "pt",    "pt-br", "th", "tr", "vi",    "zh",    "zh-tw", "he"};

  std::string DefaultLanguageCode() const override { return kDefaultLanguageCode; }
  bool IsLanguageSupported(const std::string& code) const override;
};

}  // namespace Localization
