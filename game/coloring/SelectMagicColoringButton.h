// The palette's magic colour: its colour cycles by itself through a list, and while it is the
// selection the brush follows the cycle.
#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "game/coloring/ColoringSelectColorButton.h"

class SelectMagicColoringButton : public ColoringSelectColorButton {
 public:
  static constexpr float kColorStepTime = 0.4f;

  std::vector<engine::Color> _colors;  // at least one
  bool _active = false;

  void Start() override;
  void Select() override;
  void Deselect() override;

 private:
  void NextColorStep();
  engine::tween::Tween _cycle;
};
