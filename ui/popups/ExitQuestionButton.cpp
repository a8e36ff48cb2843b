/*
 * Looks at the scene controller's exit action on waking, to hide a button that would have none,
 * and again on a press, so the popup gets the action current at that moment.
 */
#include "ui/popups/ExitQuestionButton.h"

#include "app/scenes/AbstractSceneController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "ui/popups/PopupManager.h"

void ExitQuestionButton::Inject(engine::di::Container& c) {
  PopupOpenButton::Inject(c);
  _sceneController = c.TryResolve<AbstractSceneController>();
}

// A question whose "yes" goes nowhere would only close itself.
void ExitQuestionButton::Awake() {
  PopupOpenButton::Awake();
  if (!_sceneController || !_sceneController->ExitAction()) gameObject()->SetActive(false);
}

void ExitQuestionButton::ButtonAction() {
  PopupAction exit = _sceneController ? _sceneController->ExitAction() : PopupAction{};
  if (!exit) {
    engine::Log::Warning("ExitQuestionButton: this scene has no exit; the exit question is not asked");
    return;
  }
  // Because it carries an argument, this show bypasses popups built ahead, which were injected
  // without an exit action.
  if (_popupManager) _popupManager->ShowPopup(_popupId, {}, {PopupArgument::Of<PopupAction>(exit)});
}
