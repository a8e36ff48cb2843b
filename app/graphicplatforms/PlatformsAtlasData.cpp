/*
 * Turns a parsed atlas record into a SpriteAtlas, or logs why it cannot. Only the image folder is
 * mandatory; the name, scale and sprite list have fallbacks.
 */
#include "app/graphicplatforms/PlatformsAtlasData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace GraphicPlatforms {

std::optional<PlatformsAtlasData> PlatformsAtlasData::FromJson(const nlohmann::json& j, const std::string& source) {
  // Logs the reason and returns the empty result, so each check can refuse the record in one
  // return statement.
  auto bad = [&](const std::string& why) -> std::optional<PlatformsAtlasData> {
    engine::Log::Error("PlatformsAtlasData: " + source + " " + why + "; no atlas");
    return std::nullopt;
  };
  // The order matters: operator[] on a const json requires the key to exist, so contains() has to
  // come first.
  if (!j.is_object() || !j.contains("spriteAtlas") || !j["spriteAtlas"].is_object())
    return bad("holds no \"spriteAtlas\" record");
  const nlohmann::json& a = j["spriteAtlas"];
  const auto folder = a.find("folder");
  if (folder == a.end() || !folder->is_string() || folder->get<std::string>().empty())
    return bad("names no image folder");
  // An absent scale means 100, but one that is present and zero, negative or not a number refuses
  // the whole record.
  float pixelsPerUnit = 100;
  if (auto ppu = a.find("pixelsPerUnit"); ppu != a.end()) {
    if (!ppu->is_number() || ppu->get<double>() <= 0) return bad("has a pixelsPerUnit that is no positive number");
    pixelsPerUnit = ppu->get<float>();
  }
  std::vector<std::string> sprites;
  // Read leniently: anything but a list counts as no sprites, and entries that are not strings are
  // skipped, so ["a", 3, "b"] gives a and b.
  if (auto list = a.find("sprites"); list != a.end() && list->is_array())
    for (const auto& s : *list)
      if (s.is_string()) sprites.push_back(s.get<std::string>());
  const auto name = a.find("name");
  PlatformsAtlasData data;
  data.Refresh(
      std::make_shared<engine::SpriteAtlas>(name != a.end() && name->is_string() ? name->get<std::string>() : "",
                                            folder->get<std::string>(), pixelsPerUnit, std::move(sprites)));
  return data;
}

}  // namespace GraphicPlatforms
