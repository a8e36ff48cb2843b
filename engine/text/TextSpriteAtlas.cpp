/*
 * Maps names to sprites and holds one process-wide default atlas in a function-local static, which
 * is null until SetDefault is called.
 */
#include "engine/text/TextSpriteAtlas.h"

namespace engine {
namespace {
std::shared_ptr<TextSpriteAtlas>& DefaultAtlas() {
  static std::shared_ptr<TextSpriteAtlas> atlas;
  return atlas;
}
}  // namespace

void TextSpriteAtlas::Add(const std::string& name, std::shared_ptr<Sprite> sprite) {
  // Adding a name again replaces the sprite stored under it.
  sprites_[name] = std::move(sprite);
}

std::shared_ptr<Sprite> TextSpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

void TextSpriteAtlas::SetDefault(std::shared_ptr<TextSpriteAtlas> atlas) { DefaultAtlas() = std::move(atlas); }

const std::shared_ptr<TextSpriteAtlas>& TextSpriteAtlas::Default() { return DefaultAtlas(); }

}  // namespace engine
