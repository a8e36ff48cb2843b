/*
 * Computes where the main camera has to go, and at what zoom, so that a part fills the space left
 * free on screen, then tweens it there. A fit takes the view size at zoom 1, subtracts the borders
 * from FitBorders, picks the zoom from what remains and centres the part in it. Borders are world
 * units at zoom 1; the safe area and the UI boxes come in pixels and are converted first. The
 * cameras must be injected or constructed beforehand: without them the borders stay fixed and no
 * move starts.
 */
#include "game/coloring/ColoringSceneUIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/device/SafeAreaUtils.h"
#include "app/scenes/SceneCameras.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {
// Screen rectangle, pixels from the bottom-left.
struct PixelBox {
  float x0, y0, x1, y1;
};

std::string Text(const PixelBox& b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.0f,%.0f,%.0f,%.0f", b.x0, b.y0, b.x1, b.y1);
  return buf;
}

// The offsets are added to the world position as they are, so rotation and scale of `at` do not
// count. Sorting the projected corners keeps x0 <= x1 and y0 <= y1 even if min and max are
// swapped.
PixelBox OnScreen(const engine::Camera& camera, const ColoringKeepClear& k) {
  const engine::Vec3 p = k.at->position();
  const engine::Vec3 a = camera.WorldToScreenPoint({p.x + k.min.x, p.y + k.min.y, p.z});
  const engine::Vec3 b = camera.WorldToScreenPoint({p.x + k.max.x, p.y + k.max.y, p.z});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
}  // namespace

void ColoringSceneUIController::Inject(engine::di::Container& c) { _sceneCameras = c.TryResolve<SceneCameras>(); }

engine::Camera* ColoringSceneUIController::MainCamera() const {
  BaseSceneCamera* main = _sceneCameras ? _sceneCameras->MainCamera() : nullptr;
  return main ? main->ToolkitCamera() : nullptr;
}

engine::Camera* ColoringSceneUIController::UiCamera() const {
  BaseSceneCamera* ui = _sceneCameras ? _sceneCameras->UiCamera() : nullptr;
  return ui ? ui->Camera() : nullptr;
}

void ColoringSceneUIController::MeasureMainCamera(const engine::Camera& camera) {
  if (_mainCameraSize) return;
  // Extents at zoom 1, whatever zoom the camera has now.
  const float h = 2 * camera.orthographicSize;
  _mainCameraSize = engine::Vec2{h * camera.aspect(), h};
}

ColoringFitBorders ColoringSceneUIController::FitBorders() {
  ColoringFitBorders b{LEFT_OR_RIGHT_BORDER_SIZE, LEFT_OR_RIGHT_BORDER_SIZE, UP_BORDER_SIZE, DOWN_BORDER_SIZE};
  engine::Camera* main = MainCamera();
  // Without a camera or with a zero pixel height the fixed borders are the answer; the check also
  // guards the division by the height that follows.
  if (!main || main->pixelHeight() <= 0) return b;
  MeasureMainCamera(*main);
  const float width = static_cast<float>(main->pixelWidth());
  const float height = static_cast<float>(main->pixelHeight());
  const float unitsPerPixel = _mainCameraSize->y / height;
  // Only ever widens. With a view 10 units high on 1000 pixels, a palette ending 300 pixels from
  // the left needs 300 * 0.01 + 0.2 = 3.2 units, more than the fixed 2.8, so the left border
  // becomes 3.2.
  auto widen = [unitsPerPixel](float& border, float pixels) {
    border = std::max(border, pixels * unitsPerPixel + kFurnitureMargin);
  };
  if (std::optional<engine::Rect> safe = Common::SafeAreaUtils::UsableSafeArea()) {
    // y from the top: the notch takes the top strip, the home bar the bottom one.
    widen(b.up, safe->y);
    widen(b.down, height - safe->y - safe->height);
  }
  engine::Camera* ui = UiCamera();
  if (!ui) return b;
  for (const ColoringKeepClear& k : _keepClear) {
    if (!k.at) continue;
    const PixelBox box = OnScreen(*ui, k);
    switch (k.side) {
      case ColoringKeepClear::Side::Left: widen(b.left, box.x1); break;
      case ColoringKeepClear::Side::Right: widen(b.right, width - box.x0); break;
      case ColoringKeepClear::Side::Top: widen(b.up, height - box.y0); break;
      case ColoringKeepClear::Side::Bottom: widen(b.down, box.y1); break;
    }
  }
  return b;
}

float ColoringSceneUIController::MoveMainCamera(engine::Vec3 position, engine::Vec3 size) {
  engine::Camera* camera = MainCamera();
  if (!camera) {
    engine::Log::Error("ColoringSceneUIController: no main camera; the view stays as it is");
    return 1;
  }
  MeasureMainCamera(*camera);
  const float W = _mainCameraSize->x, H = _mainCameraSize->y;
  const ColoringFitBorders b = FitBorders();
  // The tighter axis decides. A 16 x 10 view with the fixed borders leaves 10.4 x 7.2, so a 5.2 x
  // 2.4 part allows 2 across and 3 upwards and gets zoom 2.
  float zoom = std::min(std::fabs((W - b.left - b.right) / size.x), std::fabs((H - b.up - b.down) / size.y));
  // A size of zero on one axis gives infinity there and the other axis decides; zero on both ends
  // up here, as do borders that use up the view exactly.
  if (!std::isfinite(zoom) || zoom <= 0) {
    engine::Log::Error("ColoringSceneUIController: a part of size " + std::to_string(size.x) + " x " +
                       std::to_string(size.y) + " cannot be fitted; zoom 1 instead");
    zoom = 1;
  }
  const engine::Vec3 target = CameraTarget(*camera, position, zoom, b);
  TweenCamera(target, false, zoom);
  LogLayout(position, size, target, zoom);
  if (_debug) {
    engine::Transform* t = _debug->transform();
    t->SetLocalScale(
        {(W - b.left - b.right) / kDebugSpriteSide, (H - b.up - b.down) / kDebugSpriteSide, kDebugSpriteDepth});
    t->SetLocalPosition({(b.left - b.right) * 0.5f, (b.down - b.up) * 0.5f, 0});
  }
  return zoom;
}

float ColoringSceneUIController::MoveMainCamera(engine::Vec3 position, float zoom) {
  engine::Camera* camera = MainCamera();
  if (!camera) return zoom;
  // The part sits in the middle of the space the furniture leaves free.
  TweenCamera(CameraTarget(*camera, position, zoom, FitBorders()), false, zoom);
  return zoom;
}

// Borders are divided by the zoom because a closer view shows fewer world units in the same strip.
// At zoom 2 with 2.5 above and 0.3 below, the camera goes 0.55 above the part, which therefore
// appears below the screen's middle. z stays the camera's own.
engine::Vec3 ColoringSceneUIController::CameraTarget(const engine::Camera& camera, engine::Vec3 position, float zoom,
                                                     const ColoringFitBorders& b) {
  // The part sits in the middle of the space the furniture leaves free.
  return {position.x + (b.right - b.left) / zoom * 0.5f, position.y + (b.up - b.down) / zoom * 0.5f,
          camera.transform()->position().z};
}

// Works with the target position and zoom, not the camera's present ones, since the tween has only
// just begun.
void ColoringSceneUIController::LogLayout(engine::Vec3 position, engine::Vec3 size, engine::Vec3 cameraAt,
                                          float zoom) const {
  engine::Camera* main = MainCamera();
  if (!main || !_mainCameraSize || main->pixelHeight() <= 0) return;
  const float width = static_cast<float>(main->pixelWidth());
  const float height = static_cast<float>(main->pixelHeight());
  const float pixelsPerUnit = height / _mainCameraSize->y * zoom;
  auto screen = [&](float wx, float wy) {
    return engine::Vec2{width * 0.5f + (wx - cameraAt.x) * pixelsPerUnit,
                        height * 0.5f + (wy - cameraAt.y) * pixelsPerUnit};
  };
  const engine::Vec2 a = screen(position.x - std::fabs(size.x) * 0.5f, position.y - std::fabs(size.y) * 0.5f);
  const engine::Vec2 c = screen(position.x + std::fabs(size.x) * 0.5f, position.y + std::fabs(size.y) * 0.5f);
  std::string line = "coloring layout: screen " + std::to_string(main->pixelWidth()) + "x" +
                     std::to_string(main->pixelHeight()) + " part " + Text({a.x, a.y, c.x, c.y});
  if (engine::Camera* ui = UiCamera())
    for (const ColoringKeepClear& k : _keepClear)
      if (k.at) line += " " + k.name + " " + Text(OnScreen(*ui, k));
  engine::Log::Info(line);
}

void ColoringSceneUIController::RestoreMainCamera() {
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  TweenCamera({0, 0, camera->transform()->localPosition().z}, true, 1);
}

// Callers check for the main camera first; here it is used unchecked.
void ColoringSceneUIController::TweenCamera(engine::Vec3 target, bool local, float zoom) {
  engine::Camera* camera = MainCamera();
  engine::Transform* t = camera->transform();
  // A new fit replaces a move still running, so two moves never pull the camera apart.
  engine::tween::Kill(t);
  // The zoom tween runs on a plain getter and setter, so it can be found here only through the
  // camera set as its target below.
  engine::tween::Kill(camera);
  if (local) engine::tween::LocalMove(t, target, TranslationTime);
  else engine::tween::Move(t, target, TranslationTime);
  engine::tween::To([camera] { return camera->zoomFactor; }, [camera](float v) { camera->zoomFactor = v; }, zoom,
                    TranslationTime)
      .SetTarget(camera);
}
