// The Logo scene's controller: starts the window cycle when the scene starts and opens the main
// menu behind the load screen when it ends.
#pragma once
#include "app/scenes/AbstractSceneController.h"
#include "game/logo/LogoController.h"

namespace Logo {

class LogoSceneController : public AbstractSceneController {
 public:
  DefaultScreens::LogoController* _logoController = nullptr;

  void Start() override;
  void OnDestroy() override;

 private:
  void LogoEnded();

  engine::Ref<DefaultScreens::LogoController> _listened;  // the controller may go first
};

}  // namespace Logo
