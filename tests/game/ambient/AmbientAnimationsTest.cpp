/*
 * Steps a world at 60 frames a second and samples the transforms that four looping ambient
 * animations move: a turning sun, a flickering flame, a drifting cloud and a sweeping glint. Each
 * test adds the component, fills in its public fields, and only then advances time. Checks use
 * tolerances or thresholds wide enough for sampling at whole frames, and watch for the jump or
 * wrap where a cycle restarts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ambient/AmbientAnimations.h"

namespace {
using engine::GameObject;
using engine::Transform;

constexpr double kFrame = 1.0 / 60;

class AmbientAnimationsTest : public ::testing::Test {
 protected:
  Transform* Child(GameObject* parent, const char* name) {
    return world.CreateGameObject(name, parent->transform())->transform();
  }
  void Seconds(double s) {
    // Rounds to whole steps, so 7.5 s plus a frame is 451 steps and a product just under a whole
    // number loses none.
    for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) world.Step(kFrame);
  }
  engine::World world;
};

TEST_F(AmbientAnimationsTest, TheSunTurnsOnceEveryFifteenSeconds) {
  GameObject* sun = world.CreateGameObject("sun");
  auto* anim = sun->AddComponent<SunAnimation>();
  anim->_rays = Child(sun, "rays");
  // A turn in 15 s is 24 degrees a second, or 0.4 a step, so the 1.5 tolerance covers over three
  // steps of offset.
  Seconds(7.5 + kFrame);
  EXPECT_NEAR(anim->_rays->localEulerAngles().z, 180, 1.5);
  Seconds(7.5);
  const float z = anim->_rays->localEulerAngles().z;
  EXPECT_TRUE(z < 1.5f || z > 358.5f) << z;  // a whole turn, and it goes on
  Seconds(3.75);
  // Reading 90 rather than 270 also fixes the direction: z grows.
  EXPECT_NEAR(anim->_rays->localEulerAngles().z, 90, 1.5);
}

TEST_F(AmbientAnimationsTest, TheFireFlickersFromItsStartingHeightTenTimesASecond) {
  GameObject* fire = world.CreateGameObject("fire");
  auto* anim = fire->AddComponent<FireAnimation>();
  anim->_scaledObject = Child(fire, "flame");
  float lo = 9, hi = 0;
  int restarts = 0;
  float last = 1;
  for (int i = 0; i < 60; ++i) {
    world.Step(kFrame);
    const float y = anim->_scaledObject->localScale().y;
    lo = std::min(lo, y), hi = std::max(hi, y);
    // Counts only sharp drops. Gliding down 0.1 over a six-step cycle would lose about 0.017 a
    // step, below the 0.02 limit, while a restart falls much further at once.
    restarts += y < last - 0.02f;
    last = y;
    EXPECT_FLOAT_EQ(anim->_scaledObject->localScale().x, 1);
  }
  EXPECT_GE(lo, 1.0f - 1e-5f);
  EXPECT_NEAR(hi, 1.1f, 0.02f);
  EXPECT_GE(restarts, 8);
  // A flame already at 1.1 has nothing to flicker.
  GameObject* still = world.CreateGameObject("still");
  auto* stillAnim = still->AddComponent<FireAnimation>();
  stillAnim->_scaledObject = Child(still, "flame");
  stillAnim->_scaledObject->SetLocalScale({1, 1.1f, 1});
  for (int i = 0; i < 30; ++i) {
    world.Step(kFrame);
    EXPECT_NEAR(stillAnim->_scaledObject->localScale().y, 1.1f, 1e-5);
  }
}

// The cloud drifts to its offset and starts again from its first x with a jump.
TEST_F(AmbientAnimationsTest, TheCloudDriftsThenJumpsBack) {
  GameObject* sky = world.CreateGameObject("sky");
  auto* anim = sky->AddComponent<SkyMoveAnimation>();
  anim->_cloud = Child(sky, "cloud");
  anim->_cloud->SetLocalPosition({-2, 1, 0});
  anim->_offset = 4;
  anim->_movetime = 2;
  Seconds(1 + kFrame);
  // The offset is the x to reach, not a distance to add: halfway from -2 to 4 is 1, whereas adding
  // 4 would give 0 here.
  EXPECT_NEAR(anim->_cloud->localPosition().x, 1, 0.06);
  EXPECT_FLOAT_EQ(anim->_cloud->localPosition().y, 1);
  float biggestBackStep = 0, last = anim->_cloud->localPosition().x;
  // These 90 steps run from about 1.02 s to 2.52 s, so they span the end of the drift at 2 s.
  for (int i = 0; i < 90; ++i) {
    world.Step(kFrame);
    const float x = anim->_cloud->localPosition().x;
    biggestBackStep = std::max(biggestBackStep, last - x);
    last = x;
  }
  EXPECT_GT(biggestBackStep, 5.5f) << "one jump back, not a glide";
}

TEST_F(AmbientAnimationsTest, TheGlintSweepsJumpsHomeAndWaits) {
  GameObject* surface = world.CreateGameObject("surface");
  auto* glare = surface->AddComponent<Glare>();
  glare->_glares = Child(surface, "glint");
  glare->_moveDistance = 3;
  glare->_moveTime = 1;
  glare->_delay = 2;
  // In-out exponential: hardly moving at a quarter of the time, nearly there at three quarters.
  Seconds(0.25 + kFrame);
  EXPECT_LT(glare->_glares->localPosition().x, 0.2f);
  Seconds(0.5);
  EXPECT_GT(glare->_glares->localPosition().x, 2.8f);
  // About 1.12 s in: the 1 s sweep is over and the 2 s pause has begun.
  Seconds(0.35);
  EXPECT_FLOAT_EQ(glare->_glares->localPosition().x, 0);  // home during the pause
  // About 2.82 s in, still short of the next sweep at 3 s.
  Seconds(1.7);
  EXPECT_FLOAT_EQ(glare->_glares->localPosition().x, 0);
  // About 3.57 s in, so the second sweep is past its midpoint and x is beyond half of 3.
  Seconds(0.75);
  EXPECT_GT(glare->_glares->localPosition().x, 1.5f);  // the next sweep
}

}  // namespace
