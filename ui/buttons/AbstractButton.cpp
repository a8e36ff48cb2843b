/*
 * Plays the click sound, if enabled and a sound manager was found, and then runs the button's own
 * ButtonAction.
 */
#include "ui/buttons/AbstractButton.h"

#include "app/sound/SoundManager.h"

void AbstractButton::Inject(engine::di::Container& c) { _soundManager = c.TryResolve<SoundManager>(); }

void AbstractButton::Action() {
  if (_touchSound && _soundManager) PlayTouchSound();
  ButtonAction();
}

void AbstractButton::PlayTouchSound() {
  if (_soundManager) _soundManager->PlaySfx(kClickSound, "", nullptr, false, false);
}
