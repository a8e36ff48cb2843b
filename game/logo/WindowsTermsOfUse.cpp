/*
 * Switches the window object on and off; only Hide writes the preference, so the switch-off in
 * Awake is not an answer.
 */
#include "game/logo/WindowsTermsOfUse.h"

namespace Logo::DefaultScreens {

void WindowsTermsOfUse::Awake() {
  if (_window) _window->SetActive(false);
}

void WindowsTermsOfUse::Show() {
  if (_window) _window->SetActive(true);
}

void WindowsTermsOfUse::Hide() {
  _needToShow.SetValue(false);
  if (_window) _window->SetActive(false);
}

}  // namespace Logo::DefaultScreens
