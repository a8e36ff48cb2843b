/*
 * Stores the chosen character in the session and then loads the button's level. In the character
 * choice a press first blocks input, plays the effect and leaves the rest to a delayed call;
 * elsewhere the press goes straight to TranslationToColoring. _blocking marks that this button
 * holds the input block, and both TranslationToColoring and OnDestroy use it to decide whether to
 * give the input back.
 */
#include "game/menu/SelectCharacterColoringButton.h"

#include "app/input/InputBlockManager.h"
#include "app/session/SessionService.h"
#include "app/sound/VoiceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "ui/popups/PopupManager.h"

void SelectCharacterColoringButton::Inject(engine::di::Container& c) {
  LevelChangerButton::Inject(c);
  _sessionService = c.TryResolve<SessionService>();
  _voiceManager = c.TryResolve<Common::Sounds::VoiceManager>();
  _popupManager = c.TryResolve<PopupManager>();
}

void SelectCharacterColoringButton::OnEnable() {
  LevelChangerButton::OnEnable();
  if (PopupManager* popups = _popupManager.get())
    popups->OnPopupShow.Add([this](PopupId) { OnTutorAction.Invoke(); }, this);
}

void SelectCharacterColoringButton::OnDisable() {
  LevelChangerButton::OnDisable();
  if (PopupManager* popups = _popupManager.get()) popups->OnPopupShow.RemoveOwner(this);
}

void SelectCharacterColoringButton::OnDestroy() {
  // A button gone before its switch must not leave the whole app without input.
  if (_blocking) InputBlockManager::SetInputState(this, true);
}

void SelectCharacterColoringButton::ButtonAction() {
  OnTutorAction.Invoke();  // the child pressed: the idle hint goes and every idle count restarts
  // A missing level changer also takes the immediate path, with no effect and no input block.
  if (!_levelCanger || _levelCanger->CurrentLevel() != LevelId::SelectCharacter) {
    TranslationToColoring();
    return;
  }
  // A second press during the pause would otherwise queue a second switch.
  if (_blocking) return;
  _blocking = true;
  InputBlockManager::SetInputState(this, false);
  if (_particleSystem) {
    // The effect moves under the button at the moment of the press, so several buttons can share
    // one particle system.
    _particleSystem->transform()->SetParent(transform(), false);
    _particleSystem->transform()->SetLocalPosition(kParticlesLocalPosition);
    _particleSystem->Play();
  }
  engine::tween::DelayedCall(kTranslationDelay, [this] { TranslationToColoring(); }).SetTarget(this);
}

void SelectCharacterColoringButton::TranslationToColoring() {
  if (_sessionService) {
    // A reference, so the writes reach the session itself; they come before LoadLevel so the
    // choice is in place when the switch is asked for.
    SessionData& data = _sessionService->Data();
    data.DrawMode = DrawMode::Character;
    data.CharacterId = _character;
  } else {
    engine::Log::Error("SelectCharacterColoringButton: no session service; the character choice is lost");
  }
  if (_blocking) {
    // Cleared as the input is given back, so OnDestroy does not release it a second time.
    _blocking = false;
    InputBlockManager::SetInputState(this, true);
  }
  LoadLevel();
}

void SelectCharacterColoringButton::PlayAppearVoice() {
  if (_appearVoice.empty()) return;
  if (!_voiceManager) {
    engine::Log::Warning("SelectCharacterColoringButton: no voice manager; '" + _appearVoice + "' is not heard");
    return;
  }
  _voiceManager->PlayVoice(_appearVoice, "", {}, kAppearVoicePriority);
}
