// The named sprites that `<sprite name="...">` tags in label text draw inline. Labels use their own
// atlas when given one, else the default atlas the app registers at start.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class TextSpriteAtlas {
 public:
  void Add(const std::string& name, std::shared_ptr<Sprite> sprite);
  // Null when the atlas has no sprite of that name.
  std::shared_ptr<Sprite> Find(const std::string& name) const;
  bool empty() const { return sprites_.empty(); }

  static void SetDefault(std::shared_ptr<TextSpriteAtlas> atlas);
  static const std::shared_ptr<TextSpriteAtlas>& Default();

 private:
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
