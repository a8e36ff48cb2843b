/*
 * Plays the fruit slicing game on a hand-built stage, without a screen or real touches. Stage
 * supplies the launcher and its way points, BuildFruit the pooled prefab, and a counting
 * controller stands where the game would receive cuts. Time advances through Steps(), so throws,
 * arcs and falls are checked at chosen moments. The last test joins launcher, swipe and demo
 * controller and plays until the game is won.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/random/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/fruitslice/FruitSliceDemoController.h"
#include "game/mechanics/fruitslice/FruitSliceLauncher.h"
#include "game/mechanics/fruitslice/FruitSliceSwipeController.h"
#include "game/mechanics/fruitslice/SliceableFruit.h"

namespace {
using namespace Games::FruitSlice;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;

class CountingController : public IFruitSliceController {
 public:
  int cuts = 0;
  void FruitCutted() override { ++cuts; }
};

// The launcher's prefab calls this for each fruit it makes, so it builds in the current world and
// wires the parts itself. The halves rest at -0.25 and 0.25, half a unit apart.
engine::GameObject* BuildFruit(engine::Transform* parent) {
  engine::GameObject* root = engine::CurrentWorld::CreateGameObject("Fruit", parent);
  root->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  auto* fruit = root->AddComponent<SliceableFruit>();
  auto half = [&](const char* name, float x) {
    engine::GameObject* go = engine::CurrentWorld::CreateGameObject(name, root->transform());
    go->transform()->SetLocalPosition({x, 0, 0});
    return go->transform();
  };
  fruit->_left = half("Left", -0.25f);
  fruit->_right = half("Right", 0.25f);
  fruit->_middle =
      engine::CurrentWorld::CreateGameObject("Middle", root->transform())->AddComponent<engine::SpriteRenderer>();
  return root;
}

// A stage 10 units wide with its launcher, as the demo scene lays it out.
struct Stage {
  engine::World world;
  FruitSliceLauncher* launcher = nullptr;
  engine::Transform* left = nullptr;
  engine::Transform* right = nullptr;

  Stage() {
    // Launches draw random values, so a fixed seed keeps each run the same.
    Common::Random::SetSeed(7);
    engine::GameObject* root = world.CreateGameObject("stage");
    launcher = root->AddComponent<FruitSliceLauncher>();
    launcher->_fruitPrefabs = {engine::Prefab{"Tests/Fruit", BuildFruit}};
    auto wp = [&](Vec3 p) {
      engine::Transform* t = world.CreateGameObject("wp", root->transform())->transform();
      t->SetPosition(p);
      return t;
    };
    left = launcher->_leftWP = wp({-5, 0, 0});
    right = launcher->_rightWP = wp({5, 0, 0});
    launcher->_fruitStartWp = wp({0, -8, 0});
    launcher->_fruitCuttedEndWp = wp({0, -9, 0});
    launcher->_screenTopWp = wp({0, 6, 0});
    launcher->_screenBottomWp = wp({0, 0, 0});
  }
  void Steps(double seconds) {
    // Rounds to the nearest frame, because a plain cast would lose one whenever the quotient lands
    // just under a whole number.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.Step(kFrame);
  }
};

TEST(FruitSliceTest, AFruitNobodyTouchesReturnsToItsPoolTouchableAfterItsArc) {
  Stage s;
  CountingController game;
  s.launcher->Initialize(&game, nullptr);
  SliceableFruit::Pool& pool = *s.launcher->Pools().front();
  EXPECT_EQ(pool.FreeToUseObjectsCount(), FruitSliceLauncher::kPoolCapacity);
  s.launcher->LauchFruit(0.5f);
  ASSERT_EQ(pool.ActiveObjectsCount(), 1);
  // The pointer stays usable after the fruit's return, since the pool switches the object off and
  // keeps it.
  SliceableFruit* fruit = pool.GetFirstActiveObject();
  // Half a second of waiting and two of rising. The next 2.1 s cover the way down with a little to
  // spare.
  s.Steps(0.5 + 2);
  EXPECT_GT(fruit->transform()->position().y, 0) << "at the apex";
  s.Steps(2.1);
  EXPECT_EQ(pool.ActiveObjectsCount(), 0);
  EXPECT_FALSE(fruit->gameObject()->activeSelf());
  EXPECT_TRUE(fruit->Collider()->enabled());
  EXPECT_EQ(game.cuts, 0);
}

TEST(FruitSliceTest, APoppedFruitCountsOnceSplitsAndItsHalvesGoBackToThePool) {
  Stage s;
  CountingController game;
  s.launcher->Initialize(&game, nullptr);
  SliceableFruit::Pool& pool = *s.launcher->Pools().front();
  s.launcher->LauchFruit(0);
  SliceableFruit* fruit = pool.GetFirstActiveObject();
  s.Steps(1);
  fruit->PopFruit();
  EXPECT_EQ(game.cuts, 1);
  EXPECT_FALSE(fruit->Collider()->enabled());
  s.Steps(0.4);  // pushed apart, not yet falling
  // The halves rest 0.5 apart and each moves 0.5 outwards, so the gap is 0.5 + 2 * 0.5 = 1.5.
  EXPECT_NEAR(fruit->_right->localPosition().x - fruit->_left->localPosition().x, 1.5f, 1e-3)
      << "each half pushed half a unit along the fruit's own x";
  EXPECT_EQ(pool.ActiveObjectsCount(), 1) << "still falling";
  s.Steps(1.6);
  EXPECT_EQ(pool.ActiveObjectsCount(), 0) << "both halves down: back in the pool";
  EXPECT_TRUE(fruit->Collider()->enabled());
  EXPECT_NEAR(fruit->_left->localPosition().x, -0.25f, 1e-5) << "put together again";
  EXPECT_FLOAT_EQ(fruit->_middle->color.a, 1);
}

// Half a unit between test points: a swipe from far away still pops a fruit it crosses, a
// popped fruit stays popped, and a point that is not a number or out of float reach ends the loop.
TEST(FruitSliceTest, TheSwipeIsTestedEveryHalfUnitAndAlwaysEnds) {
  Stage s;
  CountingController game;
  s.launcher->Initialize(&game, nullptr);
  // The long delay keeps the fruit active but still, so the test can place it by hand in the
  // swipe's path.
  s.launcher->LauchFruit(10);  // waits at its start point
  SliceableFruit* fruit = s.launcher->Pools().front()->GetFirstActiveObject();
  auto* swipe = s.world.CreateGameObject("swipe")->AddComponent<FruitSliceSwipeController>();
  s.world.Step(kFrame);
  // The first point gives the swipe its start, so the next call runs from x = -6 to x = 6: 12
  // units at half a unit each make the 24 tests expected.
  swipe->ProcessSwype({-6, 0.2f, -10});
  fruit->transform()->SetPosition({0, 0, 0});
  EXPECT_EQ(game.cuts, 0);
  EXPECT_EQ(swipe->ProcessSwype({6, 0.2f, -10}), 24);
  EXPECT_EQ(game.cuts, 1);
  swipe->ProcessSwype({-6, 0.2f, -10});
  EXPECT_EQ(game.cuts, 1) << "its collider is off";

  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(swipe->ProcessSwype({nan, 0, -10}), 0);
  // A point that is not a number is also not remembered; otherwise each later swipe would start
  // from it.
  EXPECT_EQ(swipe->PreviousScreenCoords(), Vec3(-6, 0.2f, -10));
  EXPECT_LE(swipe->ProcessSwype({3e38f, 0, -10}), 2) << "a step too small to count ends the loop";
  // After the huge point a normal one must still be taken over, so one bad input does not spoil
  // the swipes that follow.
  swipe->ProcessSwype({0, 0, -10});
  EXPECT_EQ(swipe->PreviousScreenCoords(), Vec3(0, 0, -10));
}

TEST(FruitSliceTest, HalvesFallTowardsTheirBorderAndNeverPastIt) {
  Common::Random::SetSeed(3);
  struct Case {
    float x, border, direction, min, max;
  };
  const Case cases[] = {
      {0, 5, 1, 2, 5},      // room: at least 2 away, up to the border
      {4, 5, 1, 5, 5},      // under 2 of room: onto the border
      {6, 5, 1, 6, 6},      // already past it: straight down
      {0, -5, -1, -5, -2},  // the left half
      {-4.5f, -5, -1, -5, -5},
  };
  // The landing point is drawn at random, so each case is tried 20 times against its range and not
  // against one value.
  for (const Case& c : cases)
    for (int i = 0; i < 20; ++i) {
      const float x = SliceableFruit::FallX(c.x, c.border, c.direction);
      EXPECT_GE(x, c.min - 1e-5f) << c.x << " " << c.border;
      EXPECT_LE(x, c.max + 1e-5f) << c.x << " " << c.border;
    }
}

TEST(FruitSliceDemoTest, TheTenthCutEndsTheGameOnceAndStopsThrowing) {
  Stage s;
  engine::GameObject* go = s.world.CreateGameObject("demo");
  auto* demo = go->AddComponent<FruitSliceDemoController>();
  auto* swipe = go->AddComponent<FruitSliceSwipeController>();
  demo->fruitLauncher = s.launcher;
  demo->_swypeController = swipe;
  int ends = 0;
  demo->OnEndGame += [&] { ++ends; };
  s.Steps(0.6);
  EXPECT_EQ(s.launcher->LaunchCount(), 1) << "first throw after half a second";
  // About 4.1 s have now passed, and the throws came at 0.5 s and 4 s.
  s.Steps(3.5);
  EXPECT_EQ(s.launcher->LaunchCount(), 2) << "then every 3.5 s";
  // The cut at about 4.1 s throws at once and restarts the wait, so the next regular throw is due
  // near 7.6 s. The steps below stop at 7.5 s and 7.7 s, on either side of it.
  demo->FruitCutted();
  EXPECT_EQ(s.launcher->LaunchCount(), 3) << "a fruit follows each cut at once";
  s.Steps(3.4);
  EXPECT_EQ(s.launcher->LaunchCount(), 3) << "the regular throw waits 3.5 s from the cut";
  s.Steps(0.2);
  EXPECT_EQ(s.launcher->LaunchCount(), 4);
  // With the cut above this makes twelve calls. Those after the winning one must neither raise the
  // count nor fire OnEndGame again.
  for (int i = 0; i < 11; ++i) demo->FruitCutted();
  EXPECT_EQ(demo->CurrentFruitCuts(), FruitSliceDemoController::FRUITS_CUTS_COUNT_TO_WIN);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(demo->CurrentGameState(), GameMechanicsStorage::GameState::end);
  EXPECT_TRUE(swipe->IsStopped());
  const int launched = s.launcher->LaunchCount();
  // Ten seconds would hold at least two regular throws, so an unchanged count shows that the timer
  // has stopped too.
  s.Steps(10);
  EXPECT_EQ(s.launcher->LaunchCount(), launched) << "nothing is thrown after the end";
}

}  // namespace
