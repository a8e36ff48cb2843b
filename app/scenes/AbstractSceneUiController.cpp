/*
 * Shows the cross-promotion icon at Start when auto-show is on, a button exists and the subclass
 * agrees.
 */
#include "app/scenes/AbstractSceneUiController.h"

void AbstractSceneUiController::CrosspromoIconShow() {
  ICrosspromoIconButton* icon = CrosspromoIconButton();
  if (icon && CrosspromoIconNeedToShow()) icon->CheckForShow();
}

void AbstractSceneUiController::Start() {
  if (_autoShowCrosspromoIconButton) CrosspromoIconShow();
}
