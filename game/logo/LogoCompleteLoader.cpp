/*
 * Starts the window cycle and loads _levelId once the controller raises OnEnd, or at once without
 * a controller.
 */
#include "game/logo/LogoCompleteLoader.h"

#include <string>

#include "app/scenes/LevelChanger.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace Logo {

void LogoCompleteLoader::Inject(engine::di::Container& c) { _levelChanger = c.TryResolve<LevelChanger>(); }

void LogoCompleteLoader::Start() {
  if (!_logoController) {
    engine::Log::Error("LogoCompleteLoader: no logo controller; loading its level at once");
    LogoEnded();
    return;
  }
  _listened = _logoController;
  // Added before the first window is asked for: with nothing to show, ShowNextWindow raises OnEnd
  // inside that very call.
  _logoController->OnEnd.Add([this] { LogoEnded(); }, this);
  _logoController->ShowNextWindow();
}

void LogoCompleteLoader::OnDestroy() {
  if (auto* controller = _listened.get()) controller->OnEnd.RemoveOwner(this);
}

void LogoCompleteLoader::LogoEnded() {
  // Stops listening before loading, so a further OnEnd, such as one from CompleteLogo, does not
  // start a second load.
  if (auto* controller = _listened.get()) controller->OnEnd.RemoveOwner(this);
  _listened = {};
  if (!_levelChanger) {
    engine::Log::Error(std::string("LogoCompleteLoader: no level changer; ") + LevelName(_levelId) + " is not loaded");
    return;
  }
  _levelChanger->StartLoadLevel(_levelId, _withScreenLogo);
}

}  // namespace Logo
