/*
 * Builds the play scene for the character and item held in the session. Start reports the screen,
 * counts the play cycle, fetches the character and its scene from the prefabs container, hangs the
 * scene under _world and hands it the character, then plays the voice and the sound. The services
 * come from Inject and may be null, so they are tested before use; without a session, container or
 * prefabs there is no scene at all. Leaving goes through a confirm popup that carries ExitAction.
 */
#include "game/interaction/CharacterInteractionSceneController.h"
#include "analytics/events/BaseEventsSender.h"

#include "app/enums/StringEnumConverter.h"
#include "app/files/SavesService.h"
#include "app/input/InputBlockManager.h"
#include "app/prefabs/PrefabsContainer.h"
#include "app/scenes/LevelId.h"
#include "app/session/SessionService.h"
#include "app/sound/SoundManager.h"
#include "app/sound/VoiceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/interaction/CharacterInteractionCharacter.h"
#include "game/interaction/CharacterInteractionScene.h"
#include "ui/popups/PopupManager.h"

namespace {
template <typename E>
std::string NameOf(E value) {
  // A value the converter has no name for turns into "?", so the joined screen name keeps its
  // three parts.
  return std::string(Common::Utils::StringEnumConverter::NameOf(value).value_or("?"));
}
}  // namespace

void CharacterInteractionSceneController::Inject(engine::di::Container& c) {
  _baseEventsSender = c.TryResolve<Analytics::BaseEventsSender>();
  AbstractSceneController::Inject(c);
  _container = &c;
  _soundManager = c.TryResolve<SoundManager>();
  _savesService = c.TryResolve<Common::Architecture::SavesService>();
  _sessionService = c.TryResolve<SessionService>();
  _prefabsContainer = c.TryResolve<Common::PrefabsContainer>();
}

std::string CharacterInteractionSceneController::FunnelScreenName() const {
  std::string name = LevelName(LevelId::CharacterInteraction);
  // Without a session there is no character or item to add, and the bare level name is returned.
  if (!_sessionService) return name;
  const SessionData& data = _sessionService->Data();
  return name + "_" + NameOf(data.CharacterId) + "_" + NameOf(data.ItemId);
}

void CharacterInteractionSceneController::CountPlayCycle() {
  if (!_savesService) {
    engine::Log::Error("CharacterInteractionSceneController: no saves service; this play cycle is not counted");
    return;
  }
  // Reads the stored number and writes it back one higher: 4 becomes 5.
  _savesService->SetCycleNumber(_savesService->CycleNumber() + 1);
}

void CharacterInteractionSceneController::Start() {
  if (_baseEventsSender) _baseEventsSender->ReportScreen(FunnelScreenName());
  CountPlayCycle();
  // The screen report and the play cycle are already done here, so a start that stops at this
  // point still counts; the voice and sound below are skipped.
  if (!_sessionService || !_prefabsContainer || !_container) {
    engine::Log::Error("CharacterInteractionSceneController: no session or prefabs container; nothing to play with");
    return;
  }
  const SessionData& data = _sessionService->Data();
  _character = _prefabsContainer->GetCharacterInteraction<CharacterInteractionCharacter>(*_container, data.CharacterId);
  _currentScene = _prefabsContainer->GetCharacterInteractionScene<CharacterInteractionScene>(
      *_container, data.CharacterId, data.ItemId);
  if (_currentScene) {
    _currentScene->transform()->SetParent(_world, false);
    // Set after the parent, so zero means the origin of _world.
    _currentScene->transform()->SetLocalPosition({0, 0, 0});
    // The scene places the character in its first update, so the character is handed over right
    // after the scene is made.
    _currentScene->Initialize(_character);
  } else {
    engine::Log::Error("CharacterInteractionSceneController: no scene for " + FunnelScreenName() +
                       "; the scene waits for the back key");
  }
  if (_voiceManager) _voiceManager->PlayVoice(kStartVoice, "", {}, kStartVoicePriority);
  if (_soundManager) _soundManager->PlaySfx(kDrawSceneSound);
}

void CharacterInteractionSceneController::BackButtonAction() {
  // While input is blocked the key is dropped, not kept for later.
  if (!InputBlockManager::IsInputEnabled()) return;
  if (!_popupManager) {
    engine::Log::Error("CharacterInteractionSceneController: no popup manager; the back key cannot ask to leave");
    return;
  }
  // Nothing is loaded here: the popup only receives the exit as a function to run.
  _popupManager->ShowPopup(PopupId::ExitConfirm, {}, {PopupArgument::Of<PopupAction>(ExitAction())});
}

std::function<void()> CharacterInteractionSceneController::ExitAction() {
  LevelChanger* levels = _levelChanger;
  // The empty function returned here would throw if called, so a receiver has to test it first.
  if (!levels) return {};
  // Captures the level changer and not this, so running it later does not touch the controller.
  return [levels] { levels->StartLoadLevel(LevelId::SelectCharacter, true); };
}
