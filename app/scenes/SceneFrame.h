// The frame every scene builder starts with: a "Scene" object carrying the scene's controller, UI
// controller, cameras and container context, whose first installer publishes them.
#pragma once
#include "app/scenes/BaseSceneInstaller.h"
#include "engine/core/CurrentWorld.h"
#include "engine/di/Context.h"

template <typename TController, typename TUi>
struct SceneFrame {
  engine::GameObject* root = nullptr;
  TController* controller = nullptr;
  TUi* ui = nullptr;
  SceneCameras* cameras = nullptr;
  engine::di::SceneContext* context = nullptr;
};

template <typename TController, typename TUi>
SceneFrame<TController, TUi> BuildSceneFrame(engine::Camera* mainCamera, engine::Camera* uiCamera) {
  SceneFrame<TController, TUi> f;
  f.root = engine::CurrentWorld::CreateGameObject("Scene");
  f.controller = f.root->template AddComponent<TController>();
  f.ui = f.root->template AddComponent<TUi>();
  f.cameras = f.root->template AddComponent<SceneCameras>();
  f.cameras->_mainCamera = BaseSceneCamera(mainCamera);
  f.cameras->_uiCamera = BaseSceneCamera(uiCamera);
  f.context = f.root->template AddComponent<engine::di::SceneContext>();
  f.context->installers.push_back(
      [cameras = f.cameras, controller = f.controller, ui = f.ui](engine::di::Container& c) {
        BaseSceneInstaller::Install(c, cameras, controller, ui);
      });
  return f;
}
