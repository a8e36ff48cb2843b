// Publishes a scene's cameras, controller and UI controller in the scene's container, the
// controllers also under their own classes.
#pragma once
#include <type_traits>

#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/AbstractSceneUiController.h"
#include "app/scenes/SceneCameras.h"
#include "engine/di/Container.h"

namespace BaseSceneInstaller {

// Under the base classes only. A missing part is a BindingError: the scene cannot run without it.
void Install(engine::di::Container& c, SceneCameras* cameras, AbstractSceneController* controller,
             AbstractSceneUiController* ui);

template <typename TController, typename TUi>
void Install(engine::di::Container& c, SceneCameras* cameras, TController* controller, TUi* ui) {
  Install(c, cameras, static_cast<AbstractSceneController*>(controller), static_cast<AbstractSceneUiController*>(ui));
  if constexpr (!std::is_same_v<TController, AbstractSceneController>) c.Bind<TController>().FromInstance(controller);
  if constexpr (!std::is_same_v<TUi, AbstractSceneUiController>) c.Bind<TUi>().FromInstance(ui);
}

}  // namespace BaseSceneInstaller
