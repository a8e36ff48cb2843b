// Publishes a scene's cameras, controller and UI controller in the scene's container, the
// controllers also under their own classes.
#pragma once
#include <functional>
#include <stdexcept>

#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/AbstractSceneUiController.h"
#include "app/scenes/SceneCameras.h"
#include "engine/di/Context.h"

class BaseSceneInstaller : public engine::Component {
 public:
  SceneCameras* _sceneCameras = nullptr;
  AbstractSceneController* _sceneController = nullptr;
  AbstractSceneUiController* _sceneUiController = nullptr;

  // Sets the fields and remembers the run-time classes for the extra bindings.
  template <typename TController, typename TUi>
  void Setup(SceneCameras* cameras, TController* controller, TUi* ui) {
    _sceneCameras = cameras;
    _sceneController = controller;
    _sceneUiController = ui;
    bindRuntimeClasses_ = [controller, ui](engine::di::Container& c) {
      if constexpr (!std::is_same_v<TController, AbstractSceneController>)
        c.Bind<TController>().FromInstance(controller);
      if constexpr (!std::is_same_v<TUi, AbstractSceneUiController>) c.Bind<TUi>().FromInstance(ui);
    };
  }

  virtual void InstallBindings(engine::di::Container& c);

  // Adds this installer to the scene's context (creating the context object if needed).
  void AttachTo(engine::di::SceneContext* context);

 private:
  std::function<void(engine::di::Container&)> bindRuntimeClasses_;
};
