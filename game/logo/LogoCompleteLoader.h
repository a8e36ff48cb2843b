// The other starter of the window cycle: the same as the scene controller, but it opens its own
// level, with or without the load screen.
#pragma once
#include "app/scenes/LevelId.h"
#include "engine/core/Component.h"
#include "game/logo/LogoController.h"

class LevelChanger;

namespace Logo {

class LogoCompleteLoader : public engine::Component {
 public:
  DefaultScreens::LogoController* _logoController = nullptr;
  LevelId _levelId = LevelId::MainMenu;
  bool _withScreenLogo = true;

  void Inject(engine::di::Container& c) override;
  // At Start, once every window has woken and hidden itself.
  void Start() override;
  void OnDestroy() override;

 private:
  void LogoEnded();

  engine::Ref<DefaultScreens::LogoController> _listened;  // the controller may go first

  LevelChanger* _levelChanger = nullptr;
};

}  // namespace Logo
