// A list of languages the device language is resolved against. The base reads the device locale
// and applies the rules every list shares; a definition narrows them to what it supports.
#pragma once
#include <string>

namespace Localization {

class AbstractLanguageDefinition {
 public:
  virtual ~AbstractLanguageDefinition() = default;

  virtual std::string DefaultLanguageCode() const = 0;
  virtual bool IsLanguageSupported(const std::string& code) const = 0;
  // The device locale with its region, lower case with "-" ("en-us"); "es-us" reads "es-mx".
  virtual std::string GetLanguageWithDialect() const;
  // The device's two-letter language, lower case; "iw" reads "he".
  virtual std::string GetLanguage() const;

  // The dialect when supported, else the language when supported, else the default.
  std::string GetLanguageCode() const;
};

}  // namespace Localization
