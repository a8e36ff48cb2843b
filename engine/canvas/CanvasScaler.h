// How big a canvas unit is on the screen: the canvas is laid out at a reference resolution for the
// screen's orientation and scaled to the screen, matching its width, its height or a blend of both.
#pragma once
#include "engine/core/Vec2.h"

namespace engine {

struct CanvasScaler {
  static constexpr Vec2 kLandscapeReference{2048, 1152};
  static constexpr Vec2 kPortraitReference{1152, 2048};

  // Landscape when the screen is at least as wide as it is tall.
  static Vec2 ReferenceResolution(Vec2 screen);
  // Screen pixels per canvas unit. `matchWidthOrHeight` 0 matches the width, 1 the height; between
  // them the two scales are blended in log space, so halfway is their geometric mean. A screen or
  // reference without area gives 1; a match outside [0, 1] is clamped.
  static float ScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
};

}  // namespace engine
