/*
 * Turns the JSON catalogue into sound records. Loading from the resource and parsing from text
 * both end in the same document walk, which checks the root and reads one record at a time.
 * Problems inside a record are logged with its index and cost as little as possible: a bad field
 * falls back to its default, and only a record that is not an object is dropped.
 */
#include "app/sound/SoundConfigLoader.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace Common::Sounds {
namespace {

// The index is the zero-based position in the JSON list, so record 0 is the first entry.
void Warn(size_t index, const std::string& what) {
  engine::Log::Warning(std::string("SoundConfigLoader: ") + SoundConfigLoader::kConfigPath + " record " +
                       std::to_string(index) + ": " + what);
}

// A string member; absent or null reads as "", another type is reported and read as "".
std::string StringField(const nlohmann::json& record, const char* key, size_t index) {
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) return "";
  if (!it->is_string()) {
    Warn(index, std::string("\"") + key + "\" is not a string; ignored");
    return "";
  }
  return it->get<std::string>();
}

std::optional<SoundItem> ReadItem(const nlohmann::json& record, size_t index) {
  if (!record.is_object()) {
    Warn(index, "not an object; left out");
    return std::nullopt;
  }
  // A missing SoundId does not drop the record; it is kept with an empty key.
  SoundItem item(StringField(record, "SoundId", index));
  // An absent or null volume keeps the record's default of 1 without a log line. Numbers are taken
  // as they are, with no range check.
  if (auto it = record.find("Volume"); it != record.end() && !it->is_null()) {
    if (it->is_number()) item.Volume = it->get<float>();
    else Warn(index, "\"Volume\" is not a number; 1 is used");
  }
  item.ClipResourcesPath = StringField(record, "ClipResourcesPath", index);
  item.ClipAssetBundlePath = StringField(record, "ClipAssetBundlePath", index);
  if (auto it = record.find("_scenes"); it != record.end() && !it->is_null()) {
    if (!it->is_array()) {
      Warn(index, "\"_scenes\" is not a list; no scene preloads it");
    } else {
      for (const auto& scene : *it) {
        // Each scene entry stands alone: an unknown name or a non-string is logged and skipped,
        // and the remaining scenes are still added.
        std::optional<LevelId> level = scene.is_string() ? ParseLevelId(scene.get<std::string>()) : std::nullopt;
        if (level) item._scenes.push_back(*level);
        else Warn(index, "unknown scene " + scene.dump() + " left out");
      }
    }
  }
  return item;
}

}  // namespace

std::vector<SoundItem> SoundConfigLoader::LoadConfig() {
  // Missing or broken, no sound will play.
  std::optional<nlohmann::json> root =
      engine::Resources::LoadJson(kConfigPath, "SoundConfigLoader", engine::LogLevel::Warning);
  if (!root) return {};
  return FromDocument(*root);
}

std::vector<SoundItem> SoundConfigLoader::Parse(const std::string& jsonText) {
  // With exceptions turned off, malformed text yields a discarded value. That is not an array, so
  // it ends in the error log and an empty list.
  return FromDocument(nlohmann::json::parse(jsonText, nullptr, false));
}

std::vector<SoundItem> SoundConfigLoader::FromDocument(const nlohmann::json& root) {
  if (!root.is_array()) {
    engine::Log::Error(std::string("SoundConfigLoader: ") + kConfigPath + " is not a JSON list; no sound will play");
    return {};
  }
  std::vector<SoundItem> items;
  items.reserve(root.size());
  for (size_t i = 0; i < root.size(); ++i)
    if (auto item = ReadItem(root[i], i)) items.push_back(std::move(*item));
  return items;
}

}  // namespace Common::Sounds
