/*
 * Plays the logo on a timed coroutine that ends the window by itself, with no press needed.
 */
#include "game/logo/WindowLogoAnimation.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Logo::DefaultScreens {

void WindowLogoAnimation::Show() {
  if (_mainAnimation) _mainAnimation->gameObject()->SetActive(true);
  else engine::Log::Warning("WindowLogoAnimation: no logo animator; the window only waits");
  // Written as a negated comparison so that NaN is caught along with negative values; a delay of 0
  // passes.
  if (!(_logoDelay >= 0)) {
    engine::Log::Warning("WindowLogoAnimation: logo delay " + std::to_string(_logoDelay) + " is no time; " +
                         std::to_string(kDefaultLogoDelay) + " s is used");
    _logoDelay = kDefaultLogoDelay;
  }
  StartCoroutine(Sequence());
}

engine::Coroutine WindowLogoAnimation::Sequence() {
  co_await engine::WaitForSeconds{kStartDelay};
  if (_mainAnimation) _mainAnimation->SetTrigger(kShowLogoTrigger);
  if (_spriteAnimation) _spriteAnimation->SetTrigger(kCircleClip);
  co_await engine::WaitForSeconds{_logoDelay};
  // Hide is empty here, so the logo stays visible while End brings up the next window, and goes
  // only afterwards.
  End();
  if (_mainAnimation) _mainAnimation->gameObject()->SetActive(false);
}

}  // namespace Logo::DefaultScreens
