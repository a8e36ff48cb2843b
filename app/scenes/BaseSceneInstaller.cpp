/*
 * Binds a scene's three parts under their base classes, after checking them all, so a missing part
 * throws before anything is bound.
 */
#include "app/scenes/BaseSceneInstaller.h"

namespace BaseSceneInstaller {

void Install(engine::di::Container& c, SceneCameras* cameras, AbstractSceneController* controller,
             AbstractSceneUiController* ui) {
  // The message names the first missing part, in the order cameras, controller, UI controller.
  if (!cameras || !controller || !ui)
    throw engine::di::BindingError(std::string("scene installer lacks its ") + (!cameras      ? "cameras"
                                                                                : !controller ? "controller"
                                                                                              : "UI controller"));
  c.Bind<SceneCameras>().FromInstance(cameras);
  c.Bind<AbstractSceneController>().FromInstance(controller);
  c.Bind<AbstractSceneUiController>().FromInstance(ui);
}

}  // namespace BaseSceneInstaller
