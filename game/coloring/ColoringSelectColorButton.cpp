/*
 * Carries a colour choice to the brush and answers it with voice, movement and a tap effect. The
 * position noted in OnEnable is the base for both the lift in Select and the return in Deselect.
 * FIRST_VOICE_IGNORE is shared by the buttons: whichever is selected first uses it up, and later
 * selections speak until a button is disabled.
 */
#include "game/coloring/ColoringSelectColorButton.h"

#include "app/sound/VoiceManager.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/tutorial/TutorialObjects.h"

void ColoringSelectColorButton::Inject(engine::di::Container& c) {
  AbstractRadioButton::Inject(c);
  _voiceManager = c.TryResolve<Common::Sounds::VoiceManager>();
}

void ColoringSelectColorButton::OnEnable() {
  AbstractRadioButton::OnEnable();
  _startPos = transform()->localPosition();
}

void ColoringSelectColorButton::OnDisable() {
  AbstractRadioButton::OnDisable();
  FIRST_VOICE_IGNORE = true;
}

void ColoringSelectColorButton::Start() {
  engine::tween::DelayedCall(kTutorialShowDelay, [this] {
    // Checked when the delay ends, so ActivateTutorial may come up to half a second after Start; a
    // selection made in between cancels the hint.
    if (_isAvailable) SetTutorialShown(true);
  }).SetTarget(this);
}

void ColoringSelectColorButton::Select() {
  if (_isAvailable) {
    _isAvailable = false;
    SetTutorialShown(false);
  }
  if (_brushSprite) _brushSprite->color = _id;
  if (!FIRST_VOICE_IGNORE && _voiceManager)
    _voiceManager->PlayVoice(_name, VOICE_TAG, nullptr, Common::Sounds::VoiceManager::kSceneVoicePriority);
  MoveTo(_startPos + _selectOffset);
  if (_activeStateObject) _activeStateObject->SetActive(true);
  if (!FIRST_VOICE_IGNORE && _tapEffect) _tapEffect->Play();
  // Cleared last, because both the voice and the tap effect above read it.
  FIRST_VOICE_IGNORE = false;
}

void ColoringSelectColorButton::Deselect() {
  MoveTo(_startPos);
  if (_activeStateObject) _activeStateObject->SetActive(false);
}

void ColoringSelectColorButton::ActivateTutorial() { _isAvailable = true; }

void ColoringSelectColorButton::SetTutorialShown(bool shown) {
  if (!_tutorialObject) return;
  if (shown) _tutorialObject->ShowTutorial();
  else _tutorialObject->HideTutorial();
}

void ColoringSelectColorButton::MoveTo(engine::Vec3 local) {
  // Only the latest move counts when selections follow each other quickly.
  _moveTween.Kill();
  _moveTween = engine::tween::LocalMove(transform(), local, kMoveTime);
}
