/*
 * Checks the scale animation of a pulsing object: its timing, manual start, stop, hold while
 * pressed, and cleanup on destruction. Each test builds an object at scale 2, advances the world
 * in frames of 1/60 s and compares the x scale with a value worked out by hand. The first update
 * must run before timings are counted, because that is where the start scale is remembered and an
 * automatic pulse begins.
 */
#include <gtest/gtest.h>

#include "app/sprites/PulseObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/app/AppWorldFixture.h"

using namespace Common;

namespace {

class PulseObjectTest : public app_test::AppWorldFixture {
 protected:
  // Linear easing makes the scale at a given time simple to compute. The fields are set before the
  // first step, so the first update already sees them.
  PulseObject* MakePulse(bool autoStart) {
    auto* go = world.CreateGameObject("button");
    go->transform()->SetLocalScale({2, 2, 2});
    auto* pulse = go->AddComponent<PulseObject>();
    pulse->_autoStart = autoStart;
    pulse->_easeType = engine::tween::Ease::Linear;
    return pulse;
  }
  float ScaleOf(PulseObject* p) { return p->transform()->localScale().x; }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
};

}  // namespace

TEST_F(PulseObjectTest, PulsesUpAndBackAgainAndAgain) {
  PulseObject* pulse = MakePulse(true);
  pulse->_startDelay = 0.5f;
  pulse->_delayBetweenPulse = 0.2f;
  Step();  // first update: start scale remembered, pulse begins
  StepSeconds(0.5);
  EXPECT_NEAR(ScaleOf(pulse), 2.0f, 3e-2f) << "still in the start delay";
  StepSeconds(0.8);
  EXPECT_NEAR(ScaleOf(pulse), 1.1f, 3e-2f) << "the finish scale is absolute, not relative";
  StepSeconds(0.8);
  EXPECT_NEAR(ScaleOf(pulse), 2.0f, 3e-2f);
  StepSeconds(0.2 + 0.4);  // pause between pulses, then halfway up the next one (no start delay)
  // Halfway between 2 and 1.1 is 1.55, reached 0.4 s into a 0.8 s leg.
  EXPECT_NEAR(ScaleOf(pulse), 1.55f, 3e-2f);
}

TEST_F(PulseObjectTest, WithoutAutoStartNothingMovesUntilAsked) {
  PulseObject* pulse = MakePulse(false);
  StepSeconds(3);
  EXPECT_EQ(ScaleOf(pulse), 2.0f);
  pulse->PulseStart(0);
  StepSeconds(0.4);
  EXPECT_NEAR(ScaleOf(pulse), 1.55f, 3e-2f);
}

TEST_F(PulseObjectTest, StopReturnsToTheStartScaleInAFifthOfASecond) {
  PulseObject* pulse = MakePulse(true);
  Step();
  StepSeconds(0.4);
  pulse->PulseStop();
  // Eleven frames are 0.183 s, just short of the 0.2 s return; the twelfth completes it.
  Step(11);
  EXPECT_NE(ScaleOf(pulse), 2.0f);
  Step();
  EXPECT_FLOAT_EQ(ScaleOf(pulse), 2.0f);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(ScaleOf(pulse), 2.0f) << "no pulse after a stop";
}

TEST_F(PulseObjectTest, PressingTheItemHoldsThePulse) {
  PulseObject* pulse = MakePulse(true);
  auto* item = pulse->gameObject()->AddComponent<engine::UIItem>();
  pulse->_uiItem = item;
  pulse->gameObject()->SetActive(false);  // the item is wired when the pulse is enabled
  pulse->gameObject()->SetActive(true);
  Step();
  StepSeconds(0.4);
  float held = ScaleOf(pulse);
  item->OnDown();
  StepSeconds(1);
  EXPECT_EQ(ScaleOf(pulse), held);
  item->OnRelease();
  StepSeconds(0.4);
  // The 0.4 s before the press and the 0.4 s after release make up the full leg to 1.1; a
  // restarted pulse would be elsewhere.
  EXPECT_NEAR(ScaleOf(pulse), 1.1f, 2e-2f);
}

TEST_F(PulseObjectTest, DestroyedMidPulseLeavesNothingRunning) {
  PulseObject* pulse = MakePulse(true);
  Step();
  StepSeconds(0.3);
  world.Destroy(pulse->gameObject());
  StepSeconds(3);
  EXPECT_EQ(engine::tween::ActiveCount(), 0);
}
