/*
 * Plays its set effect after the optional click sound, given a sound manager.
 */
#include "ui/buttons/PlaySFXButton.h"

#include "app/sound/SoundManager.h"

namespace Common::Sounds {

void PlaySFXButton::ButtonAction() {
  if (_soundManager) _soundManager->PlaySfx(_sfx, "", nullptr, false, false);
}

}  // namespace Common::Sounds
