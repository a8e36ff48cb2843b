#include "app/scenes/AbstractSceneController.h"

#include "app/debug/IDebugGameActions.h"

void AbstractSceneController::Inject(engine::di::Container& c) {
  _levelChanger = &c.Resolve<LevelChanger>();
  // Optional, so scenes run in set-ups without popups or voices (tests, tools).
  _popupManager = c.TryResolve<PopupManager>();
  _voiceManager = c.TryResolve<Common::Sounds::VoiceManager>();
  _debugPanel = c.TryResolve<Common::Debug::IDebugGameActions>();
}
