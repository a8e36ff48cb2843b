#include "app/scenes/SceneCameras.h"

#include "engine/core/Log.h"

BaseSceneCamera* SceneCameras::GetCamera(const std::string& id) {
  if (id == MainCameraId) return &_mainCamera;
  if (id == UiCameraId) return &_uiCamera;
  for (auto& cam : _additionalCameras)
    if (cam.Id() == id) return &cam;
  return nullptr;
}

BaseSceneCamera* SceneCameras::GetAdditionalCamera(int index) {
  if (index < 0) {
    engine::Log::Error("SceneCameras: negative camera index " + std::to_string(index));
    return nullptr;
  }
  if (static_cast<size_t>(index) >= _additionalCameras.size()) return nullptr;
  return &_additionalCameras[static_cast<size_t>(index)];
}
