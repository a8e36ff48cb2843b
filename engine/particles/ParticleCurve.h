// A number over a particle's life, such as its size factor: keys joined linearly, 1 (no change to
// what it multiplies) when empty.
#pragma once
#include "engine/particles/KeyedCurve.h"

namespace engine {

template <>
struct KeyedCurveTraits<float> {
  static constexpr float WhenEmpty() { return 1; }
  static float Between(float a, float ta, float b, float tb, float t) { return a + (b - a) * (t - ta) / (tb - ta); }
};

using ParticleCurve = KeyedCurve<float>;

}  // namespace engine
