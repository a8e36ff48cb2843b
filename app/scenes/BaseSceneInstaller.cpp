#include "app/scenes/BaseSceneInstaller.h"

void BaseSceneInstaller::InstallBindings(engine::di::Container& c) {
  if (!_sceneCameras || !_sceneController || !_sceneUiController)
    throw engine::di::BindingError("scene installer on '" + gameObject()->name() +
                                   "' lacks its cameras, controller or UI controller");
  c.Bind<SceneCameras>().FromInstance(_sceneCameras);
  c.Bind<AbstractSceneController>().FromInstance(_sceneController);
  c.Bind<AbstractSceneUiController>().FromInstance(_sceneUiController);
  if (bindRuntimeClasses_) bindRuntimeClasses_(c);
}

void BaseSceneInstaller::AttachTo(engine::di::SceneContext* context) {
  context->installers.push_back([this](engine::di::Container& c) { InstallBindings(c); });
}
