// Reads the popup configuration: a JSON array of {"PopupId", "ResourcesPath"} records.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ui/popups/PopupData.h"

class PopupsConfigLoader {
 public:
  static constexpr const char* PopupsConfigFilePath = "Configs/PopupsConfig.json";

  // The file's records; empty (with a log line) when the resource is missing or malformed.
  static std::vector<PopupData> LoadConfig();
  // Parses configuration text; entries that do not read are skipped with a log line each.
  static std::vector<PopupData> Parse(const std::string& text, const std::string& source);
  static std::vector<PopupData> FromDocument(const nlohmann::json& root, const std::string& source);
};
