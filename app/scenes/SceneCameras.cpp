/*
 * Looks up a scene's cameras by id or index and builds the tweens that zoom or move them. A
 * missing camera logs an error and yields an empty tween.
 */
#include "app/scenes/SceneCameras.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

// The two fixed ids win over an additional camera of the same id, and among duplicates the first
// wins. Pointers to additional cameras go stale when the vector reallocates.
BaseSceneCamera* SceneCameras::GetCamera(const std::string& id) {
  if (id == MainCameraId) return &_mainCamera;
  if (id == UiCameraId) return &_uiCamera;
  for (auto& cam : _additionalCameras)
    if (cam.Id() == id) return &cam;
  return nullptr;
}

BaseSceneCamera* SceneCameras::GetAdditionalCamera(int index) {
  // Tested before the cast below, which would turn -1 into a huge index and lose the error
  // message.
  if (index < 0) {
    engine::Log::Error("SceneCameras: negative camera index " + std::to_string(index));
    return nullptr;
  }
  if (static_cast<size_t>(index) >= _additionalCameras.size()) return nullptr;
  return &_additionalCameras[static_cast<size_t>(index)];
}

engine::tween::Tween SceneCameras::ZoomCamera(BaseSceneCamera* camera, float zoomValue, float time) {
  engine::Camera* cam = camera ? camera->ToolkitCamera() : nullptr;
  if (!cam) {
    engine::Log::Error("SceneCameras: no camera to zoom");
    return {};
  }
  // The tween's closures hold this reference, not the raw pointer, so they can check that the
  // camera still exists at each step.
  engine::Ref<engine::Camera> ref(cam);
  return engine::tween::To([ref] { return ref ? ref->zoomFactor : 1.0f; },
                           [ref](float z) {
                             if (ref) ref->zoomFactor = z;
                           },
                           zoomValue, time)
      .SetEase(engine::tween::kDefaultEase)
      .SetTarget(cam);
}

engine::tween::Tween SceneCameras::MoveCamera(BaseSceneCamera* camera, float x, float y, float time) {
  engine::Transform* t = camera ? camera->Transform() : nullptr;
  if (!t) {
    engine::Log::Error("SceneCameras: no camera to move");
    return {};
  }
  return engine::tween::LocalMove(t, {x, y, 0}, time).SetEase(engine::tween::Ease::Linear);
}
