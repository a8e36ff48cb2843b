// One language's text table as its file holds it.
#pragma once
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Localization {

struct LocalizationLanguage {
  std::string LanguageCode;
  std::map<std::string, std::string> TextValues;
};

// A null text reads as empty; a text that is no string is left out with a log line.
void from_json(const nlohmann::json& j, LocalizationLanguage& language);

}  // namespace Localization
