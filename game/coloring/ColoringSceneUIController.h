// The colouring scene's UI controller: moves and zooms the main camera so the part being coloured
// fills the screen between the palette at the top and the bottom edge, and back to the whole view.
#pragma once
#include <optional>

#include "app/scenes/AbstractSceneUiController.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

class SceneCameras;
namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

class ColoringSceneUIController : public BaseSceneUIController {
 public:
  static constexpr float TranslationTime = 0.5f;
  static constexpr float LEFT_OR_RIGHT_BORDER_SIZE = 2.8f;
  static constexpr float UP_BORDER_SIZE = 2.5f;
  static constexpr float DOWN_BORDER_SIZE = 0.3f;
  // The debug sprite is 0.2 units on a side at scale 1.
  static constexpr float kDebugSpriteSide = 0.2f;
  static constexpr float kDebugSpriteDepth = 5;
  static constexpr float kDebugSpriteY = -1.1f;

  engine::SpriteRenderer* _debug = nullptr;  // optional: shows the fitting area

  void Inject(engine::di::Container& c) override;
  // For scenes and tests built without a container.
  void Construct(SceneCameras* sceneCameras) { _sceneCameras = sceneCameras; }

  // Fits a part of `size` at `position`; returns the zoom it tweens to.
  float MoveMainCamera(engine::Vec3 position, engine::Vec3 size);
  float MoveMainCamera(engine::Vec3 position, float zoom);
  void RestoreMainCamera();

  // The main camera's view at zoom 1 (width, height), measured at first use.
  std::optional<engine::Vec2> MainCameraSize() const { return _mainCameraSize; }

 private:
  engine::Camera* MainCamera() const;
  void TweenCamera(engine::Vec3 localOrWorld, bool local, float zoom);

  SceneCameras* _sceneCameras = nullptr;
  std::optional<engine::Vec2> _mainCameraSize;
};
