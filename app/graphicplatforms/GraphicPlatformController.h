// Chooses the art set once per device and keeps it: large screens (either side 1600 pixels or
// more) get x2. The choice is stored at the first start and read back at every later one, so a
// device never switches sets between runs. It sets the sprite toolkit's platform and answers the
// engine's atlas requests with the chosen set's atlas.
#pragma once
#include "app/graphicplatforms/GraphicPlatform.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"

namespace Common {
class IDebugService;
}

namespace GraphicPlatforms {

class PlatformsAtlasesHolder;

class GraphicPlatformController : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable>;
  static constexpr const char* GraphicPlatformPrefs = "GraphicPlatformPrefs";
  // Screens with a side of at least this many pixels get the double-resolution set.
  static constexpr int kX2MinScreenSide = 1600;

  explicit GraphicPlatformController(engine::di::Container& c);
  GraphicPlatformController(Common::IDebugService* debugService, PlatformsAtlasesHolder* platformsAtlasesHolder)
      : _debugService(debugService), _platformsAtlasesHolder(platformsAtlasesHolder) {}

  void Initialize() override;
  void Dispose() override;

  // The set in use.
  ::GraphicPlatforms::GraphicPlatform GraphicPlatform() const { return _graphicPlatform; }
  // The set a screen of this size gets.
  static ::GraphicPlatforms::GraphicPlatform Detect(int width, int height);

 private:
  void SetGraphicPlatform(::GraphicPlatforms::GraphicPlatform platform);

  Common::IDebugService* _debugService = nullptr;
  PlatformsAtlasesHolder* _platformsAtlasesHolder = nullptr;
  ::GraphicPlatforms::GraphicPlatform _graphicPlatform = ::GraphicPlatforms::GraphicPlatform::x2;
  engine::EventHandle _atlasRequested = 0;
};

}  // namespace GraphicPlatforms
