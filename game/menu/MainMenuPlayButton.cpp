/*
 * Passes a press on to the scene controller, and raises OnTutorAction both on a press and whenever
 * a popup shows while the button is enabled. The popup subscription is made in OnEnable with the
 * button as its owner and removed by that owner in OnDisable, so the two must stay paired.
 */
#include "game/menu/MainMenuPlayButton.h"

#include "engine/core/Log.h"
#include "game/menu/MainMenuSceneController.h"
#include "ui/popups/PopupManager.h"

namespace MainMenu {

void MainMenuPlayButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _popupManager = c.TryResolve<PopupManager>();
}

void MainMenuPlayButton::OnEnable() {
  AbstractButton::OnEnable();
  if (PopupManager* popups = _popupManager.get())
    popups->OnPopupShow.Add([this](PopupId) { OnTutorAction.Invoke(); }, this);
}

void MainMenuPlayButton::OnDisable() {
  AbstractButton::OnDisable();
  if (PopupManager* popups = _popupManager.get()) popups->OnPopupShow.RemoveOwner(this);
}

void MainMenuPlayButton::ButtonAction() {
  OnTutorAction.Invoke();  // the child pressed: the idle hint goes and every idle count restarts
  if (!_sceneController) {
    engine::Log::Error("MainMenuPlayButton: no scene controller; Play does nothing");
    return;
  }
  _sceneController->PressPlayButton();
}

}  // namespace MainMenu
