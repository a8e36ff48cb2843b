// Atlases the build does not bind by itself are asked of the app: Request raises atlasRequested
// with the atlas name and a callback, and whoever listens hands the atlas over through it. Also
// the sprite toolkit's current platform ("1x", "2x"), which names the art set sprites come from.
// Kept per run.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class SpriteAtlasManager {
 public:
  using AtlasCallback = std::function<void(std::shared_ptr<SpriteAtlas>)>;
  // Until the app chooses: the set the art was drawn for.
  static constexpr const char* kDefaultPlatform = "2x";

  static Event<const std::string&, const AtlasCallback&>& atlasRequested();
  // The atlas a listener handed over for `name`; null when none did (the sprites stay unbound).
  static std::shared_ptr<SpriteAtlas> Request(const std::string& name);

  static void SetCurrentPlatform(const std::string& platform);
  static const std::string& CurrentPlatform();
  // The image scale the current platform names: 2 for "2x", 1 for anything else.
  static int CurrentPlatformScale();
};

}  // namespace engine
