/*
 * Reads the spreadsheet connection record from its JSON resource and keeps it in the current
 * RunContext. Absent entries and fields become empty, while values of the wrong type throw out of
 * the from_json functions.
 */
#include "app/localization/LocalizationConnectionSettings.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/files/FileManager.h"
#include "engine/core/RunContext.h"

namespace Localization {
namespace {
struct ConnectionSettingsState {
  // Unset means not read yet; a failed load is stored as an empty record, so it is not tried
  // again.
  std::optional<LocalizationConnectionSettingsData> data;
};

SpreadsheetConnectionData ReadEntry(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  // A null entry would fail the object check in from_json, so it is treated like an absent one.
  if (it == j.end() || it->is_null()) return {};
  return it->get<SpreadsheetConnectionData>();
}
}  // namespace

void from_json(const nlohmann::json& j, SpreadsheetConnectionData& data) {
  if (!j.is_object()) throw std::invalid_argument("a spreadsheet entry is not an object");
  // The fallback covers an absent key only; a key that holds null or a number makes value() throw.
  data.SpreadsheetApiKey = j.value("SpreadsheetApiKey", std::string());
  data.SpreadsheetSheetName = j.value("SpreadsheetSheetName", std::string());
}

void from_json(const nlohmann::json& j, LocalizationConnectionSettingsData& data) {
  if (!j.is_object()) throw std::invalid_argument("the connection settings are not an object");
  data.BaseSpreadsheet = ReadEntry(j, "BaseSpreadsheet");
  data.AppSpreadsheet = ReadEntry(j, "AppSpreadsheet");
  data.AuthorsSpreadsheet = ReadEntry(j, "AuthorsSpreadsheet");
}

const LocalizationConnectionSettingsData& LocalizationConnectionSettings::ConnectionSettingsData() {
  auto& state = engine::RunContext::Current().get<ConnectionSettingsState>();
  if (!state.data) {
    state.data = Common::Utils::FileManager::LoadFromResources<LocalizationConnectionSettingsData>(kResourcePath)
                     .value_or(LocalizationConnectionSettingsData{});
  }
  return *state.data;
}

}  // namespace Localization
