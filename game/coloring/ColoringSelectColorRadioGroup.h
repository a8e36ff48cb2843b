// The colouring scene's palette: a radio group over colours. One click selects every button of
// that colour and deselects the rest; the featured colour is selected when the palette starts.
#pragma once
#include "engine/core/Color.h"
#include "game/coloring/ColoringSelectColorButton.h"
#include "ui/radio/AbstractRadioButtonGroup.h"

class ColoringSelectColorRadioGroup
    : public Common::Ui::AbstractRadioButtonGroup<engine::Color, ColoringSelectColorButton> {
 public:
  static constexpr float kHideTime = 0.25f;
  static constexpr float kHideStepDelay = 0.1f;

  // Shrinks the buttons away: at once with `force`, else one after another.
  void HideAllButtons(bool force);
};
