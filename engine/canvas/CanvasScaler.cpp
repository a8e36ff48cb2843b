/*
 * Picks a reference resolution by orientation and computes the canvas scale from its arguments
 * alone.
 */
#include "engine/canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 CanvasScaler::ReferenceResolution(Vec2 screen) {
  return screen.x >= screen.y ? kLandscapeReference : kPortraitReference;
}

float CanvasScaler::ScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
  // Written as a negation so that a NaN size also gives 1.
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
  float m = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
  float w = std::log2(screen.x / reference.x), h = std::log2(screen.y / reference.y);
  // Scales 2 and 1 at match 0.5 give 2^0.5, about 1.41.
  return std::exp2(w + (h - w) * m);
}

}  // namespace engine
