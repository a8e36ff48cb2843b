/*
 * Replaces any tween on the character's transform with a constant-speed sideways walk to _endPos,
 * switching the walk animation on only when the delay has passed.
 */
#include "game/menu/MainMenuCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"

namespace MainMenu {

void MainMenuCharacter::MoveOut() {
  engine::tween::Kill(transform());
  engine::tween::LocalMoveX(transform(), _endPos, kWalkSpeed)
      .SetSpeedBased()
      .SetEase(engine::tween::Ease::Linear)
      .SetDelay(_delay)
      .OnStart([this] {
        if (_animator) _animator->SetBool(kWalkParameter, true);
      });
}

}  // namespace MainMenu
