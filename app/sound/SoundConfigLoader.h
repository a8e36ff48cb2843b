// Reads the built-in sound catalogue. A broken record is left out with a log line, so one typo
// in the file does not silence every other sound.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/sound/SoundItem.h"

namespace Common::Sounds {

class SoundConfigLoader {
 public:
  static constexpr const char* kConfigPath = "Sounds/SoundsConfig.json";

  // The catalogue in file order; an empty list when the resource is missing or unreadable.
  static std::vector<SoundItem> LoadConfig();
  static std::vector<SoundItem> Parse(const std::string& jsonText);
  static std::vector<SoundItem> FromDocument(const nlohmann::json& root);
};

}  // namespace Common::Sounds
