// The colouring scene's UI controller: moves and zooms the main camera so the part being coloured
// fills the screen space the palette and the back button leave free, and back to the whole view.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/AbstractSceneUiController.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

class SceneCameras;
namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

// Screen furniture drawn by the UI camera that a fitted part must stay clear of: a box around `at`
// (UI world units) and the screen side whose strip it takes.
struct ColoringKeepClear {
  enum class Side { Left, Right, Top, Bottom };
  std::string name;
  engine::Transform* at = nullptr;
  engine::Vec2 min, max;
  Side side = Side::Left;
};

// Free borders of the main camera's view at zoom 1, world units.
struct ColoringFitBorders {
  float left, right, up, down;
};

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

  // Clearance between a fitted part and the furniture around it.
  static constexpr float kFurnitureMargin = 0.2f;

  engine::SpriteRenderer* _debug = nullptr;  // optional: shows the fitting area
  // Without any, the fixed borders above apply.
  std::vector<ColoringKeepClear> _keepClear;

  void Inject(engine::di::Container& c) override;
  // For scenes and tests built without a container.
  void Construct(SceneCameras* sceneCameras) { _sceneCameras = sceneCameras; }

  // Fits a part of `size` at `position`; returns the zoom it tweens to.
  float MoveMainCamera(engine::Vec3 position, engine::Vec3 size);
  float MoveMainCamera(engine::Vec3 position, float zoom);
  void RestoreMainCamera();

  // The main camera's view at zoom 1 (width, height), measured at first use.
  std::optional<engine::Vec2> MainCameraSize() const { return _mainCameraSize; }
  // The borders the next fit leaves free: the fixed ones, or the strips the furniture takes now
  // (inside the safe area), whichever is wider.
  ColoringFitBorders FitBorders();

 private:
  engine::Camera* MainCamera() const;
  engine::Camera* UiCamera() const;
  void MeasureMainCamera(const engine::Camera& camera);
  static engine::Vec3 CameraTarget(const engine::Camera& camera, engine::Vec3 position, float zoom,
                                   const ColoringFitBorders& b);
  // One "coloring layout: ..." line: where the part and the furniture land on screen, in pixels.
  void LogLayout(engine::Vec3 position, engine::Vec3 size, engine::Vec3 cameraAt, float zoom) const;
  void TweenCamera(engine::Vec3 localOrWorld, bool local, float zoom);

  SceneCameras* _sceneCameras = nullptr;
  std::optional<engine::Vec2> _mainCameraSize;
};
