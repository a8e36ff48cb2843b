/*
 * Checks when coroutines resume and when they end. Runner's coroutines append markers to steps,
 * some stamped with the frame count, and the tests step a World by hand and compare the whole
 * list, so a missing, extra or early resume shows up. StartCoroutine runs the body up to its first
 * wait before returning, which is why some markers are expected before any Step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  Coroutine Waits() {
    steps.push_back("begin");
    co_await WaitForSeconds{0.1};
    steps.push_back("after 0.1s@" + std::to_string(World::Get().clock().frameCount()));
    co_await NextFrame{};
    steps.push_back("next@" + std::to_string(World::Get().clock().frameCount()));
    co_await WaitForEndOfFrame{};
    steps.push_back("eof@" + std::to_string(World::Get().clock().frameCount()));
  }
  Coroutine Child() {
    steps.push_back("child");
    co_await NextFrame{};
    steps.push_back("child done");
  }
  // The child starts within the parent's own start, and the parent carries on in the same frame
  // the child finishes.
  Coroutine Parent() {
    co_await Child();
    steps.push_back("parent done");
  }
  // The pointer is used again on each resume, so the int must outlive the coroutine.
  Coroutine Forever(int* counter) {
    for (;;) {
      ++*counter;
      co_await NextFrame{};
    }
  }
  Coroutine StopsItself() {
    steps.push_back("stopping");
    // Stops the coroutine that is making this call, so its frame must stay alive until the
    // co_await below suspends it.
    StopAllCoroutines();
    co_await NextFrame{};
    steps.push_back("never");
  }
};
}  // namespace

TEST(Coroutine, WaitsFollowGameTimeFramesAndEndOfFrame) {
  World world;
  auto* r = world.CreateGameObject("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Waits());
  EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
  for (int i = 0; i < 8; ++i) world.Step(1.0 / 60);
  // 0.1 s at 60 fps is six frames; the next frame is the seventh; end of frame is the same frame.
  EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "after 0.1s@6", "next@7", "eof@7"}));
}

TEST(Coroutine, NestedSequenceRunsInsideParent) {
  World world;
  auto* r = world.CreateGameObject("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(r->steps, (std::vector<std::string>{"child"}));
  world.Step(1.0 / 60);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"child", "child done", "parent done"}));
}

TEST(Coroutine, DiesWithItsObjectAndOnDeactivation) {
  World world;
  int a = 0, b = 0;
  auto* r1 = world.CreateGameObject("r1")->AddComponent<Runner>();
  auto* r2 = world.CreateGameObject("r2")->AddComponent<Runner>();
  r1->StartCoroutine(r1->Forever(&a));
  r2->StartCoroutine(r2->Forever(&b));
  world.Step(1.0 / 60);
  world.Destroy(r1->gameObject());
  r2->gameObject()->SetActive(false);
  world.Step(1.0 / 60);
  // Counts are taken a step after the destroy and deactivation, so the test does not depend on
  // whether either takes effect at once or during that step.
  int a0 = a, b0 = b;
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  EXPECT_EQ(a, a0);
  EXPECT_EQ(b, b0);
  EXPECT_EQ(world.RunningCoroutines(), 0u);
}

TEST(Coroutine, StoppingItselfWhileRunningIsSafe) {
  World world;
  auto* r = world.CreateGameObject("r")->AddComponent<Runner>();
  r->StartCoroutine(r->StopsItself());
  world.Step(1.0 / 60);
  // A second step gives a late resume the chance to add "never".
  world.Step(1.0 / 60);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"stopping"}));
}
