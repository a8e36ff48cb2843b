/*
 * Ties the window cycle to the scene: runs it from Start and opens the main menu when it ends, or
 * at once without a controller.
 */
#include "game/logo/LogoSceneController.h"

#include "engine/core/Log.h"

namespace Logo {

void LogoSceneController::Start() {
  if (!_logoController) {
    engine::Log::Error("LogoSceneController: no logo controller; opening the main menu");
    LogoEnded();
    return;
  }
  _listened = _logoController;
  // Must come before ShowNextWindow, which raises OnEnd straight away when no window needs
  // showing.
  _logoController->OnEnd.Add([this] { LogoEnded(); }, this);
  _logoController->ShowNextWindow();
}

void LogoSceneController::OnDestroy() {
  if (auto* controller = _listened.get()) controller->OnEnd.RemoveOwner(this);
}

void LogoSceneController::LogoEnded() {
  // Listening ends first, so one cycle opens the menu once even if OnEnd is raised again.
  if (auto* controller = _listened.get()) controller->OnEnd.RemoveOwner(this);
  _listened = {};
  if (_levelChanger) _levelChanger->StartLoadLevel(LevelId::MainMenu, true);
}

}  // namespace Logo
