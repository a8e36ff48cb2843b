/*
 * Walks the list from its start on each turn, shows the first window that qualifies and waits for
 * its OnEnd to take the next turn.
 */
#include "game/logo/LogoController.h"

#include <string>

#include "engine/core/Log.h"

namespace Logo::DefaultScreens {

void LogoController::ShowNextWindow() {
  AbstractLogoWindow* next = nullptr;
  for (size_t i = 0; i < _logoWindows.size() && !next; ++i) {
    AbstractLogoWindow* window = _logoWindows[i];
    if (!window) {
      engine::Log::Warning("LogoController: window " + std::to_string(i) + " of the list is missing; skipped");
      continue;
    }
    if (!window->WasShowed() && window->NeedToShow()) next = window;
  }
  if (!next) {
    _currentWindow = nullptr;
    OnEnd.Invoke();
    return;
  }
  _currentWindow = next;
  // Added before Show, so a window that ends inside Show is still heard.
  next->OnEnd.Add([this] { CurrentWindowEnded(); }, this);
  next->Show();
}

void LogoController::CurrentWindowEnded() {
  // The ended window is already marked as shown, so the new search passes over it.
  if (_currentWindow) _currentWindow->OnEnd.RemoveOwner(this);
  _currentWindow = nullptr;
  ShowNextWindow();
}

}  // namespace Logo::DefaultScreens
