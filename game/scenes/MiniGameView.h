// What the mini-game demo scenes share: a camera that keeps a play box in view on any screen
// shape, and the frame of a scene that has no flow of its own.
#pragma once
#include <algorithm>
#include <string>

#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/AbstractSceneUiController.h"
#include "app/scenes/SceneFrame.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/scenes/PlaceholderScenes.h"

namespace game {

// Fits the camera so the whole play box (half sizes in world units) shows, more on the long side.
class MiniGameView : public engine::Component {
 public:
  engine::Camera* camera = nullptr;
  float halfWidth = 4.5f;
  float halfHeight = 5.5f;

  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (!camera || w <= 0 || h <= 0) return;
    camera->orthographicSize = std::max(halfHeight, halfWidth * static_cast<float>(h) / static_cast<float>(w));
  }
};

class MiniGameSceneController : public AbstractSceneController {};

// The main camera, fitted to the play box; it draws neither the load screen nor the overlays.
inline engine::Camera* BuildMiniGameCamera(engine::Color background, float halfWidth, float halfHeight) {
  engine::GameObject* camObj = engine::CurrentWorld::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->backgroundColor = background;
  cam->cullingMask = ~((1u << kLoadscreenLayer) | kOverlayLayers);
  auto* view = camObj->AddComponent<MiniGameView>();
  view->camera = cam;
  view->halfWidth = halfWidth;
  view->halfHeight = halfHeight;
  view->Fit();
  BuildSceneFrame<MiniGameSceneController, BaseSceneUIController>(cam, cam);
  return cam;
}

}  // namespace game
