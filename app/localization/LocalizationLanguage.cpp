/*
 * Converts a language file's JSON into a text table. A wrong overall shape throws, but a single
 * bad text costs only that entry, so one mistake does not lose the whole language.
 */
#include "app/localization/LocalizationLanguage.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Localization {

void from_json(const nlohmann::json& j, LocalizationLanguage& language) {
  if (!j.is_object()) throw std::invalid_argument("a language table is not an object");
  language.LanguageCode = j.value("LanguageCode", std::string());
  // The target may already hold texts; without this they would mix with the new ones.
  language.TextValues.clear();
  auto texts = j.find("TextValues");
  // An absent or null TextValues is accepted as a table with no texts.
  if (texts == j.end() || texts->is_null()) return;
  if (!texts->is_object()) throw std::invalid_argument("TextValues is not an object");
  for (const auto& [key, value] : texts->items()) {
    if (value.is_string()) language.TextValues[key] = value.get<std::string>();
    else if (value.is_null()) language.TextValues[key] = "";
    else
      engine::Log::Warning("Localization: text \"" + key + "\" of \"" + language.LanguageCode +
                           "\" is no string and is left out");
  }
}

}  // namespace Localization
