// Colour over a particle's life: keys blended linearly, white (no tint on what it multiplies) when
// empty.
#pragma once
#include "engine/core/Color.h"
#include "engine/particles/KeyedCurve.h"

namespace engine {

template <>
struct KeyedCurveTraits<Color> {
  static constexpr Color WhenEmpty() { return Color::White(); }
  static Color Between(Color a, float ta, Color b, float tb, float t) {
    return Color::Lerp(a, b, (t - ta) / (tb - ta));
  }
};

using ParticleGradient = KeyedCurve<Color>;

}  // namespace engine
