#include "ui/buttons/AbstractButton.h"

void AbstractButton::Inject(engine::di::Container& c) { _soundManager = c.TryResolve<SoundManager>(); }

void AbstractButton::Action() {
  if (_touchSound && _soundManager) PlayTouchSound();
  ButtonAction();
}

void AbstractButton::PlayTouchSound() {}
