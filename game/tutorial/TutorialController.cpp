/*
 * Hints sit in a list of plain pointers, and a single current pointer marks the one on show; while
 * it is set, StartTutorial returns at once. Update walks the list in registration order, so of two
 * hints due in the same frame the earlier one wins. Hiding clears the pointer, which lets the next
 * Update choose again.
 */
#include "game/tutorial/TutorialController.h"

#include <algorithm>

#include "engine/di/Container.h"
#include "game/tutorial/TutorialObjects.h"
#include "ui/popups/PopupManager.h"

namespace Common::Tutorial {

void TutorialController::Inject(engine::di::Container& c) { SetPopupManager(c.TryResolve<PopupManager>()); }

void TutorialController::SetPopupManager(PopupManager* popups) { _popupManager = popups; }

PopupManager* TutorialController::Popups() const { return _popupManager.get(); }

void TutorialController::SetTutorialEnabled(bool enabled) {
  _tutorialEnabled = enabled;
  if (!enabled) HideTutorial();
}

bool TutorialController::IsTimerActive() const {
  PopupManager* popups = Popups();
  // Without a popup manager the enabled flag alone decides.
  return _tutorialEnabled && !(popups && popups->IsAnyPopupsOpened());
}

void TutorialController::RegisterForTutorial(AbstractTutorialObject* hint) {
  if (!hint || std::find(_tutorialObjects.begin(), _tutorialObjects.end(), hint) != _tutorialObjects.end()) return;
  _tutorialObjects.push_back(hint);
}

void TutorialController::UnregisterFromTutorial(AbstractTutorialObject* hint) {
  _tutorialObjects.erase(std::remove(_tutorialObjects.begin(), _tutorialObjects.end(), hint), _tutorialObjects.end());
  if (hint && hint == _currentTutorialObject) HideTutorial();
}

void TutorialController::StartTutorial() {
  if (_currentTutorialObject) return;
  for (AbstractTutorialObject* hint : _tutorialObjects) {
    if (!hint->IsAvailable()) continue;
    _currentTutorialObject = hint;
    hint->ShowTutorial();
    return;
  }
}

void TutorialController::HideTutorial() {
  AbstractTutorialObject* hint = _currentTutorialObject;
  if (!hint) return;
  // Cleared before the call, so a nested HideTutorial finds no current hint and returns.
  _currentTutorialObject = nullptr;
  hint->HideTutorial();
}

void TutorialController::Update() {
  if (_tutorialEnabled) StartTutorial();
}

void TutorialController::RightAction() {
  // The hint goes first, so listeners of the event find none current.
  HideTutorial();
  OnRightAction.Invoke();
}

}  // namespace Common::Tutorial
