/*
 * Settles which art set the run uses, then answers the engine's atlas requests from it. Initialize
 * takes the stored choice or derives one from the screen, applies it and subscribes to the
 * requests. Dispose must end that subscription before the controller goes away, because the
 * handler captures `this`.
 */
#include "app/graphicplatforms/GraphicPlatformController.h"

#include <optional>

#include "app/debug/IDebugService.h"
#include "app/graphicplatforms/GraphicPlatformUtils.h"
#include "app/graphicplatforms/PlatformsAtlasesHolder.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlasManager.h"
#include "engine/storage/PrefsStore.h"

namespace GraphicPlatforms {
namespace {
// Inside the controller the name is its property's.
using Platform = GraphicPlatform;
}  // namespace

GraphicPlatformController::GraphicPlatformController(engine::di::Container& c)
    : _debugService(c.TryResolve<Common::IDebugService>()),
      _platformsAtlasesHolder(c.TryResolve<PlatformsAtlasesHolder>()) {}

// Either side may reach the limit, so orientation does not matter: 1600x900 and 900x1600 both give
// x2, while 1599x1599 gives x1.
Platform GraphicPlatformController::Detect(int width, int height) {
  return width >= kX2MinScreenSide || height >= kX2MinScreenSide ? Platform::x2 : Platform::x1;
}

void GraphicPlatformController::Initialize() {
  engine::PrefsStore& prefs = engine::PrefsStore::Get();
  std::optional<Platform> platform;
  if (prefs.HasKey(GraphicPlatformPrefs)) {
    // The fallback -1 belongs to neither set, so it ends in the warning branch instead of passing
    // for x1.
    const int stored = prefs.GetInt(GraphicPlatformPrefs, -1);
    if (stored == 0 || stored == 1) {
      platform = static_cast<Platform>(stored);
    } else {
      // A value no set has (or not a number): chosen again from the screen and stored over it.
      engine::Log::Warning("GraphicPlatformController: stored " + std::string(GraphicPlatformPrefs) +
                           " is no art set (0 or 1); chosen again from the screen");
    }
  }
  if (!platform) {
    platform = Detect(engine::Screen::width(), engine::Screen::height());
    // The enum's number is what is stored, so x1 and x2 must keep the values 0 and 1 for devices
    // that already hold a choice.
    prefs.SetInt(GraphicPlatformPrefs, static_cast<int>(*platform));
  }
  // Applied before subscribing, since the handler reads _graphicPlatform for each request.
  SetGraphicPlatform(*platform);
  _atlasRequested = engine::SpriteAtlasManager::atlasRequested().Add(
      [this](const std::string& name, const engine::SpriteAtlasManager::AtlasCallback& callback) {
        if (!_platformsAtlasesHolder) return;
        // When no atlas is found the callback is not called at all, rather than called with null.
        if (auto atlas = _platformsAtlasesHolder->GetSpriteAtlas(_graphicPlatform, name)) callback(std::move(atlas));
      });
}

void GraphicPlatformController::Dispose() {
  // Zero means no subscription, so a Dispose without Initialize, or a second one, removes nothing.
  if (_atlasRequested) engine::SpriteAtlasManager::atlasRequested().Remove(_atlasRequested);
  _atlasRequested = 0;
}

void GraphicPlatformController::SetGraphicPlatform(Platform platform) {
  _graphicPlatform = platform;
  // These strings put the digit first, unlike the "x2" and "x1" of PlatformName; the two are not
  // interchangeable.
  engine::SpriteAtlasManager::SetCurrentPlatform(platform == Platform::x2 ? "2x" : "1x");
  const std::string line = "Set current GraphicPlatform to: " + GraphicPlatformUtils::PlatformName(platform);
  if (_debugService) _debugService->Log(line);
  else engine::Log::Info(line);
}

}  // namespace GraphicPlatforms
