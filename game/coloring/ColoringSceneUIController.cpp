#include "game/coloring/ColoringSceneUIController.h"

#include <algorithm>
#include <cmath>

#include "app/scenes/SceneCameras.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void ColoringSceneUIController::Inject(engine::di::Container& c) { _sceneCameras = c.TryResolve<SceneCameras>(); }

engine::Camera* ColoringSceneUIController::MainCamera() const {
  BaseSceneCamera* main = _sceneCameras ? _sceneCameras->MainCamera() : nullptr;
  return main ? main->ToolkitCamera() : nullptr;
}

float ColoringSceneUIController::MoveMainCamera(engine::Vec3 position, engine::Vec3 size) {
  engine::Camera* camera = MainCamera();
  if (!camera) {
    engine::Log::Error("ColoringSceneUIController: no main camera; the view stays as it is");
    return 1;
  }
  if (!_mainCameraSize) {
    // Extents at zoom 1, whatever zoom the camera has now.
    const float h = 2 * camera->orthographicSize;
    _mainCameraSize = engine::Vec2{h * camera->aspect(), h};
  }
  const float W = _mainCameraSize->x, H = _mainCameraSize->y;
  float zoom = std::min(std::fabs((W - 2 * LEFT_OR_RIGHT_BORDER_SIZE) / size.x),
                        std::fabs((H - UP_BORDER_SIZE - DOWN_BORDER_SIZE) / size.y));
  if (!std::isfinite(zoom) || zoom <= 0) {
    engine::Log::Error("ColoringSceneUIController: a part of size " + std::to_string(size.x) + " x " +
                       std::to_string(size.y) + " cannot be fitted; zoom 1 instead");
    zoom = 1;
  }
  MoveMainCamera(position, zoom);
  if (_debug) {
    engine::Transform* t = _debug->transform();
    t->SetLocalScale({(W - 2 * LEFT_OR_RIGHT_BORDER_SIZE) / kDebugSpriteSide,
                      (H - UP_BORDER_SIZE - DOWN_BORDER_SIZE) / kDebugSpriteSide, kDebugSpriteDepth});
    t->SetLocalPosition({0, kDebugSpriteY, 0});
  }
  return zoom;
}

float ColoringSceneUIController::MoveMainCamera(engine::Vec3 position, float zoom) {
  engine::Camera* camera = MainCamera();
  if (!camera) return zoom;
  // The part sits in the middle of the space the palette at the top leaves free.
  const float y = position.y + UP_BORDER_SIZE / zoom * 0.5f - DOWN_BORDER_SIZE / zoom * 0.5f;
  TweenCamera({position.x, y, camera->transform()->position().z}, false, zoom);
  return zoom;
}

void ColoringSceneUIController::RestoreMainCamera() {
  engine::Camera* camera = MainCamera();
  if (!camera) return;
  TweenCamera({0, 0, camera->transform()->localPosition().z}, true, 1);
}

void ColoringSceneUIController::TweenCamera(engine::Vec3 target, bool local, float zoom) {
  engine::Camera* camera = MainCamera();
  engine::Transform* t = camera->transform();
  // A new fit replaces a move still running, so two moves never pull the camera apart.
  engine::tween::Kill(t);
  engine::tween::Kill(camera);
  if (local) engine::tween::LocalMove(t, target, TranslationTime);
  else engine::tween::Move(t, target, TranslationTime);
  engine::tween::To([camera] { return camera->zoomFactor; }, [camera](float v) { camera->zoomFactor = v; }, zoom,
                    TranslationTime)
      .SetTarget(camera);
}
