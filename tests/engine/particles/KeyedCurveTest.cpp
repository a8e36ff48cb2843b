/*
 * Evaluates curves and gradients built from timed keys: the order in which keys are given doesn't
 * matter, times outside the keys take the nearest end's value, and having no keys gives a neutral
 * factor.
 */
#include "engine/particles/KeyedCurve.h"

#include <gtest/gtest.h>

#include "engine/particles/ParticleCurve.h"
#include "engine/particles/ParticleGradient.h"

namespace engine {
namespace {

TEST(KeyedCurve, KeysGivenOutOfOrderAreBlendedByTimeAndTheEndsHold) {
  ParticleCurve curve{{1, 0}, {0, 2}, {0.5f, 4}};
  struct Case {
    float t, value;
  };
  // Sorted, the keys are (0, 2), (0.5, 4), (1, 0). Time 0.25 is midway between 2 and 4, giving 3;
  // 0.75 is midway between 4 and 0, giving 2.
  const Case cases[] = {{-1, 2}, {0, 2}, {0.25f, 3}, {0.5f, 4}, {0.75f, 2}, {1, 0}, {2, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
}

TEST(KeyedCurve, EmptyCurvesChangeNothingTheyMultiply) {
  EXPECT_TRUE(ParticleCurve{}.empty());
  EXPECT_EQ(ParticleCurve{}.Evaluate(0.3f), 1.0f);
  EXPECT_EQ(ParticleGradient{}.Evaluate(0.3f), Color::White());
}

TEST(KeyedCurve, GradientBlendsEveryChannel) {
  ParticleGradient gradient;
  gradient.AddKey(0, Color(1, 1, 1, 1));
  gradient.AddKey(1, Color(0, 0.5f, 1, 0));
  Color mid = gradient.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.75f);
  EXPECT_FLOAT_EQ(mid.b, 1.0f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  EXPECT_FALSE(gradient.empty());
}

}  // namespace
}  // namespace engine
