// The cameras of one scene: main, UI and any additional ones by id.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

class BaseSceneCamera {
 public:
  BaseSceneCamera() = default;
  explicit BaseSceneCamera(engine::Camera* camera)
      : _transform(camera ? camera->transform() : nullptr), _camera(camera), _toolkitCamera(camera) {}
  virtual ~BaseSceneCamera() = default;
  engine::Transform* Transform() const { return _transform; }
  engine::Camera* Camera() const { return _camera; }
  // Our camera carries the toolkit's zoom factor and screen extents itself.
  engine::Camera* ToolkitCamera() const { return _toolkitCamera; }

  engine::Transform* _transform = nullptr;
  engine::Camera* _camera = nullptr;
  engine::Camera* _toolkitCamera = nullptr;
};

class AdditionalCamera : public BaseSceneCamera {
 public:
  AdditionalCamera() = default;
  AdditionalCamera(std::string id, engine::Camera* camera) : BaseSceneCamera(camera), _id(std::move(id)) {}
  const std::string& Id() const { return _id; }
  std::string _id;
};

class SceneCameras : public engine::Component {
 public:
  static constexpr const char* MainCameraId = "MainCamera";
  static constexpr const char* UiCameraId = "UiCamera";

  BaseSceneCamera _mainCamera;
  BaseSceneCamera _uiCamera;
  std::vector<AdditionalCamera> _additionalCameras;

  BaseSceneCamera* MainCamera() { return &_mainCamera; }
  BaseSceneCamera* UiCamera() { return &_uiCamera; }
  BaseSceneCamera* GetCamera(const std::string& id);
  // Nothing when the index is past the end; a negative index is the caller's mistake.
  BaseSceneCamera* GetAdditionalCamera(int index);
  // Tweens the camera's zoom factor with the tweening library's default ease.
  engine::tween::Tween ZoomCamera(BaseSceneCamera* camera, float zoomValue, float time);
  // Tweens the camera's local position to (x, y, 0), linear.
  engine::tween::Tween MoveCamera(BaseSceneCamera* camera, float x, float y, float time);
};
