/*
 * Turns button clicks into scene changes: two buttons hand a level to the level changer, and the
 * third passes the click to the scene controller.
 */
#include "ui/buttons/LevelChangerButton.h"

void LevelChangerButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _levelCanger = &c.Resolve<LevelChanger>();
}

void LevelChangerButton::LoadLevel() { _levelCanger->StartLoadLevel(_levelId, _withLoadScreen); }

void LevelChangerReloadSceneButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _levelCanger = &c.Resolve<LevelChanger>();
}

// The current level is read at the click, so the reload targets what the changer reports then.
void LevelChangerReloadSceneButton::ButtonAction() {
  _levelCanger->StartLoadLevel(_levelCanger->CurrentLevel(), _withLoadScreen);
}

void BackButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _sceneController = &c.Resolve<AbstractSceneController>();
}

void BackButton::ButtonAction() {
  if (_sceneController) _sceneController->BackButtonAction();
}
