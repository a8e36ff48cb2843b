// The built-in record of one atlas of one art set (written by the art baker), and the name of an
// atlas as a component holds it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/SpriteAtlas.h"

namespace GraphicPlatforms {

class PlatformsAtlasData {
 public:
  const std::shared_ptr<engine::SpriteAtlas>& SpriteAtlas() const { return _spriteAtlas; }
  // Replaces the atlas (tooling that builds the records).
  void Refresh(std::shared_ptr<engine::SpriteAtlas> spriteAtlas) { _spriteAtlas = std::move(spriteAtlas); }

  // {"spriteAtlas": {"name", "folder", "pixelsPerUnit", "sprites"}}; nothing (logged, naming
  // `source`) when the record is not of that shape.
  static std::optional<PlatformsAtlasData> FromJson(const nlohmann::json& j, const std::string& source);

 private:
  std::shared_ptr<engine::SpriteAtlas> _spriteAtlas;
};

class AtlasHolderData {
 public:
  AtlasHolderData() = default;
  explicit AtlasHolderData(std::string atlasName) : _atlasName(std::move(atlasName)) {}
  const std::string& AtlasName() const { return _atlasName; }

 private:
  std::string _atlasName;
};

}  // namespace GraphicPlatforms
