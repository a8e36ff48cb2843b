/*
 * Shrinks the palette's buttons to nothing, at once or in a staggered row.
 */
#include "game/coloring/ColoringSelectColorRadioGroup.h"

#include "engine/tween/Tweens.h"

void ColoringSelectColorRadioGroup::HideAllButtons(bool force) {
  int i = 0;
  for (const engine::Ref<ColoringSelectColorButton>& ref : _buttons) {
    ColoringSelectColorButton* button = ref.get();
    // A missing button still uses up its step, so the third starts after 0.2 s regardless.
    const int step = i++;
    if (!button) continue;
    engine::Transform* t = button->transform();
    if (force) t->SetLocalScale({0, 0, 0});
    else engine::tween::Scale(t, 0.0f, kHideTime).SetDelay(step * kHideStepDelay).SetEase(engine::tween::Ease::InBack);
  }
}
