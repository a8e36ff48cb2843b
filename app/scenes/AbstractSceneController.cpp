#include "app/scenes/AbstractSceneController.h"

void AbstractSceneController::Inject(engine::di::Container& c) {
  _levelChanger = &c.Resolve<LevelChanger>();
  // Optional, so scenes run in set-ups without popups or voices (tests, tools).
  _popupManager = c.TryResolve<PopupManager>();
  _voiceManager = c.TryResolve<Common::Sounds::VoiceManager>();
}
