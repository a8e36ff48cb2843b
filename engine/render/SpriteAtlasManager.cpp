/*
 * Keeps the atlas event and the platform name in the current run's state, so runs do not share
 * listeners or settings. Request raises the event and returns what a listener passed to the
 * callback.
 */
#include "engine/render/SpriteAtlasManager.h"

#include <algorithm>

#include "engine/core/RunContext.h"

namespace engine {
namespace {
struct AtlasState {
  Event<const std::string&, const SpriteAtlasManager::AtlasCallback&> requested;
  std::string platform = SpriteAtlasManager::kDefaultPlatform;
};
AtlasState& S() { return RunContext::Current().get<AtlasState>(); }
}  // namespace

bool SpriteAtlas::Has(const std::string& sprite) const {
  return std::find(sprites_.begin(), sprites_.end(), sprite) != sprites_.end();
}

Event<const std::string&, const SpriteAtlasManager::AtlasCallback&>& SpriteAtlasManager::atlasRequested() {
  return S().requested;
}

std::shared_ptr<SpriteAtlas> SpriteAtlasManager::Request(const std::string& name) {
  std::shared_ptr<SpriteAtlas> found;
  // Writes to a local of Request, so a listener must answer before Invoke returns and must not
  // keep the callback. The last atlas given wins; a null one does not erase an earlier answer.
  const AtlasCallback take = [&found](std::shared_ptr<SpriteAtlas> atlas) {
    if (atlas) found = std::move(atlas);
  };
  S().requested.Invoke(name, take);
  return found;
}

void SpriteAtlasManager::SetCurrentPlatform(const std::string& platform) { S().platform = platform; }
const std::string& SpriteAtlasManager::CurrentPlatform() { return S().platform; }
int SpriteAtlasManager::CurrentPlatformScale() { return S().platform == "2x" ? 2 : 1; }

}  // namespace engine
