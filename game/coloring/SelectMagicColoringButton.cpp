/*
 * Runs an endless colour cycle, one tween per step, each step starting the next when it completes.
 * The tweens run whether or not the button is selected; `_active` alone decides whether their
 * colour reaches the brush sprite.
 */
#include "game/coloring/SelectMagicColoringButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void SelectMagicColoringButton::Start() {
  ColoringSelectColorButton::Start();
  if (_colors.empty()) {
    engine::Log::Error("SelectMagicColoringButton '" + gameObject()->name() +
                       "': no colours to cycle through; it keeps the brush at its own colour");
    return;
  }
  if (!_brushSprite) {
    engine::Log::Error("SelectMagicColoringButton '" + gameObject()->name() + "': no brush sprite; nothing cycles");
    return;
  }
  NextColorStep();
}

void SelectMagicColoringButton::NextColorStep() {
  engine::SpriteRenderer* brush = _brushSprite;
  // Needs a non-empty list, which Start checks. The front colour becomes the target and moves to
  // the back: from A, B, C the step runs to A and leaves B, C, A.
  const engine::Color target = _colors.front();
  std::rotate(_colors.begin(), _colors.begin() + 1, _colors.end());
  // The tween keeps its own value, so the cycle runs on while another colour is selected and
  // the brush keeps what that colour wrote.
  auto value = std::make_shared<engine::Color>(brush->color);
  _cycle = engine::tween::To([value] { return *value; },
                             [this, brush, value](engine::Color c) {
                               *value = c;
                               if (_active) brush->color = c;
                             },
                             target, kColorStepTime)
               .SetEase(engine::tween::Ease::Linear)
               .SetTarget(this)
               .SetLink(brush)
               .OnComplete([this] { NextColorStep(); });
}

void SelectMagicColoringButton::Select() {
  // The base call writes the fixed `_id` to the brush; the cycle paints over it from its next
  // update on.
  ColoringSelectColorButton::Select();
  _active = true;
}

void SelectMagicColoringButton::Deselect() {
  ColoringSelectColorButton::Deselect();
  _active = false;
}
