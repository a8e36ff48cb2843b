// Where the spreadsheet import finds the texts. The running app never reads it; it travels with the
// resources for the content tooling.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Localization {

struct SpreadsheetConnectionData {
  std::string SpreadsheetApiKey;
  std::string SpreadsheetSheetName;
};

struct LocalizationConnectionSettingsData {
  SpreadsheetConnectionData BaseSpreadsheet;
  SpreadsheetConnectionData AppSpreadsheet;
  SpreadsheetConnectionData AuthorsSpreadsheet;
};

void from_json(const nlohmann::json& j, SpreadsheetConnectionData& data);
void from_json(const nlohmann::json& j, LocalizationConnectionSettingsData& data);

class LocalizationConnectionSettings {
 public:
  static constexpr const char* kResourcePath = "Localization/Settings/ConnectionSettings.json";

  // Loaded on first use and kept for the run; three empty entries when the file is missing.
  static const LocalizationConnectionSettingsData& ConnectionSettingsData();
};

}  // namespace Localization
