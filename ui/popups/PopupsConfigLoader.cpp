/*
 * Turns popup configuration into PopupData records. LoadConfig reads the resource, Parse takes
 * text, and both end in FromDocument, which converts the array entry by entry through from_json. A
 * bad entry costs only itself, while a root that is not an array yields an empty list.
 */
#include "ui/popups/PopupsConfigLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

void from_json(const nlohmann::json& j, PopupData& data) {
  // A missing key throws here, and the catch in FromDocument turns that into a skipped entry.
  const nlohmann::json& id = j.at("PopupId");
  if (id.is_string()) {
    auto parsed = ParsePopupId(id.get<std::string>());
    if (!parsed) throw std::invalid_argument("unknown popup id \"" + id.get<std::string>() + "\"");
    data.PopupId = *parsed;
  } else if (id.is_number_integer()) {
    data.PopupId = static_cast<PopupId>(id.get<int32_t>());
  } else {
    // The reader would take true as 1 and 2.7 as 2.
    throw std::invalid_argument("\"PopupId\" is neither a name nor a whole number: " + id.dump());
  }
  data.ResourcesPath = j.at("ResourcesPath").get<std::string>();
}

std::vector<PopupData> PopupsConfigLoader::Parse(const std::string& text, const std::string& source) {
  // With exceptions off, malformed text becomes a discarded value, which is not an array, so
  // FromDocument logs it and returns nothing.
  return FromDocument(nlohmann::json::parse(text, nullptr, false), source);
}

std::vector<PopupData> PopupsConfigLoader::FromDocument(const nlohmann::json& root, const std::string& source) {
  std::vector<PopupData> out;
  if (!root.is_array()) {
    engine::Log::Error("PopupsConfigLoader: " + source + " is not a JSON array of popups");
    return out;
  }
  for (size_t i = 0; i < root.size(); ++i) {
    try {
      out.push_back(root[i].get<PopupData>());
    } catch (const std::exception& e) {
      engine::Log::Error("PopupsConfigLoader: " + source + " entry " + std::to_string(i) + " skipped: " + e.what());
    }
  }
  return out;
}

std::vector<PopupData> PopupsConfigLoader::LoadConfig() {
  std::optional<nlohmann::json> root = engine::Resources::LoadJson(PopupsConfigFilePath, "PopupsConfigLoader");
  if (!root) return {};
  return FromDocument(*root, PopupsConfigFilePath);
}
