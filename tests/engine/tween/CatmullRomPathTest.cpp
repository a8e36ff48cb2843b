#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/CatmullRomPath.h"

using namespace engine;
using namespace engine::tween;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(CatmullRomPath, PassesThroughEveryPointAndEndsOnTheLast) {
  CatmullRomPath path({{0, 0, 0}, {2, 3, 1}, {5, -1, 2}, {6, 4, 0}});
  for (int s = 0; s < 3; ++s) {
    ExpectNear(path.Evaluate(s, 0), path.points()[static_cast<size_t>(s)]);
    ExpectNear(path.Evaluate(s, 1), path.points()[static_cast<size_t>(s + 1)]);
  }
  EXPECT_EQ(path.PointAt(0), (Vec3{0, 0, 0}));
  EXPECT_EQ(path.PointAt(1), (Vec3{6, 4, 0}));
  EXPECT_GT(path.Length(), Vec3::Distance({0, 0, 0}, {2, 3, 1}) + Vec3::Distance({2, 3, 1}, {5, -1, 2}));
}

TEST(CatmullRomPath, WalksAtConstantSpeedByArcLength) {
  // Unevenly spaced points on a bend: equal steps of progress cover equal lengths of curve (the
  // raw parameter would run about twice as fast on the long middle segment).
  CatmullRomPath path({{0, 0, 0}, {1, 2, 0}, {5, 2, 0}, {6, 0, 0}});
  constexpr int kSteps = 100;
  float step = path.Length() / kSteps;
  Vec3 prev = path.PointAt(0);
  for (int k = 1; k <= kSteps; ++k) {
    Vec3 p = path.PointAt(static_cast<float>(k) / kSteps);
    EXPECT_NEAR(Vec3::Distance(prev, p), step, step * 0.1f) << k;  // chords of 10 samples a segment
    prev = p;
  }
}

TEST(CatmullRomPath, DegenerateInputsStayFinite) {
  Log::SetQuiet(true);
  CatmullRomPath same({{1, 1, 1}, {1, 1, 1}});
  EXPECT_EQ(same.Length(), 0.0f);
  EXPECT_EQ(same.PointAt(0.5f), (Vec3{1, 1, 1}));
  CatmullRomPath one({{2, 2, 2}});
  EXPECT_EQ(one.PointAt(0.7f), (Vec3{2, 2, 2}));
  CatmullRomPath badResolution({{0, 0, 0}, {4, 0, 0}}, 0);
  EXPECT_NEAR(badResolution.PointAt(0.5f).x, 2.0f, 1e-3f);
  Log::SetQuiet(false);
}
