/*
 * Each press asks the optional voice service for a negative line; without it nothing happens here.
 */
#include "game/coloring/ColoringHubMissButton.h"

#include "app/sound/RightWrongVoices.h"

void ColoringHubMissButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _rightWrongVoices = c.TryResolve<RightWrongVoices>();
}

void ColoringHubMissButton::ButtonAction() {
  if (_rightWrongVoices) _rightWrongVoices->PlayNegative();
}
