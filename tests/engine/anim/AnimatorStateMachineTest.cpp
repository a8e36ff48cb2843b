/*
 * Checks how the animator moves between states: triggers, conditions, exit times, any-state
 * transitions, cross-fades, layer weights and speeds. A test loads a controller, sets parameters,
 * steps the world and then reads the state name, the normalized time, the arm's position or the
 * events the receiver counted. A parameter takes effect at the next step, so each change is
 * followed by at least one Step before its result is read. Times are turned into whole frames of
 * 1/60 s, which is why the checks keep a small distance from the exact moments.
 */
#include <gtest/gtest.h>
#include <functional>

#include "AnimatorFixture.h"

using namespace anim_fixture;

namespace {

// A character as the colouring flow uses it: idles, greets on "Greet" and goes back to idle.
constexpr const char* kCharacter = R"({
  "parameters": [{"name": "Greet", "type": "trigger"}, {"name": "Happy", "type": "trigger"}],
  "clips": {
    "Idle": {"length": 1, "tracks": [{"path": "Body/Arm", "property": "position.y", "keys": [[0, 2], [0.5, 3], [1, 2]]}]},
    "Greet": {"length": 1, "tracks": [{"path": "Body/Arm", "property": "position.x", "keys": [[0, 1], [1, 5]]}],
              "events": [{"time": "end", "function": "StartColoring"}]},
    "Happy": {"length": 0.5, "events": [{"time": 0.5, "function": "ShowHub"}]}
  },
  "layers": [{"name": "Base", "default": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "loop": true,
     "transitions": [{"to": "Greet", "conditions": [{"param": "Greet"}]}]},
    {"name": "Greet", "clip": "Greet", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Happy", "clip": "Happy"}
  ], "anyState": [{"to": "Happy", "conditions": [{"param": "Happy"}]}]}]
})";

}  // namespace

// Carries nothing beyond the shared fixture; the controllers come from each test.
class AnimatorStateMachine : public AnimatorFixture {};

TEST_F(AnimatorStateMachine, TriggerSwitchesStateAndIsConsumed) {
  Use(kCharacter);
  // A first frame without a trigger shows that Idle does not leave by itself.
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetTrigger("Greet");
  EXPECT_TRUE(animator->GetBool("Greet"));
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Greet");
  EXPECT_FALSE(animator->GetBool("Greet")) << "a taken transition consumes its trigger";
  EXPECT_FALSE(animator->IsInTransition()) << "no duration: an immediate switch";
  // Exit time brings it back after one pass, with the clip's end event on the way.
  StepSeconds(1.0f);
  // Sixty float steps of 1/60 may add up to slightly less than 1, so one more frame makes sure the
  // exit time is reached.
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(receiver->Count("StartColoring"), 1);
}

TEST_F(AnimatorStateMachine, TriggerWaitsUntilATransitionTakesItOrItIsReset) {
  Use(kCharacter);
  animator->SetTrigger("Greet");
  Step();
  animator->SetTrigger("Greet");  // set while in Greet, which has no transition on it
  StepSeconds(0.5f);
  // Greet's own transition has an exit time and no condition, so nothing has consumed the second
  // trigger yet.
  EXPECT_TRUE(animator->GetBool("Greet"));
  // 0.5 + 0.6 = 1.1 s in all: Greet ends at about 1 s, and the remaining frames are enough to
  // enter Idle and leave it again.
  StepSeconds(0.6f);  // back in Idle, which takes the waiting trigger at once
  EXPECT_EQ(animator->CurrentStateName(), "Greet");

  // Longer than Greet's pass of 1 s, and this time no trigger is waiting, so Idle keeps the
  // character.
  StepSeconds(1.2f);
  ASSERT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetTrigger("Greet");
  // Both calls fall between two steps, so the state machine never sees the trigger set.
  animator->ResetTrigger("Greet");
  Step(5);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorStateMachine, AnyStateTransitionLeavesEveryStateButNotItsTarget) {
  Use(kCharacter);
  animator->SetTrigger("Greet");
  // Greet is now a few frames into its pass of 1 s, far from the event at its end.
  Step(3);
  ASSERT_EQ(animator->CurrentStateName(), "Greet");
  animator->SetTrigger("Happy");
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Happy");
  EXPECT_EQ(receiver->Count("StartColoring"), 0) << "Greet was left before its end";
  // Again while in Happy: no restart (that would fire ShowHub late or never); the trigger waits.
  Step(10);
  // Ten frames are 10/60 s of a clip of 0.5 s, about a third of a pass. A restart would put the
  // time back near 0, below this value.
  const float before = animator->NormalizedTime();
  animator->SetTrigger("Happy");
  Step();
  EXPECT_GT(animator->NormalizedTime(), before);
  // Takes Happy past its end at 0.5 s. The state does not loop, so the event there must have fired
  // exactly once.
  StepSeconds(0.5f);
  EXPECT_EQ(receiver->Count("ShowHub"), 1);
}

TEST_F(AnimatorStateMachine, AnyStateToSelfRestartsWhenAllowed) {
  Use(R"({"parameters": [{"name": "Poke", "type": "trigger"}],
    "clips": {"Wiggle": {"length": 1, "events": [{"time": 0.5, "function": "Mark"}]}},
    "layers": [{"default": "Wiggle", "states": [{"name": "Wiggle", "clip": "Wiggle"}],
                "anyState": [{"to": "Wiggle", "toSelf": true, "conditions": [{"param": "Poke"}]}]}]})");
  // Stops short of the event at 0.5 s, so Mark has not fired before the restart.
  StepSeconds(0.4f);
  animator->SetTrigger("Poke");
  Step();
  // One frame of a 1 s clip is about 0.017, while going on without a restart would give about
  // 0.42.
  EXPECT_LT(animator->NormalizedTime(), 0.05f);
  // 0.8 s have passed since the start but only 0.4 s since the restart. A count of 0 shows that
  // events follow the restarted time.
  StepSeconds(0.4f);
  EXPECT_EQ(receiver->Count("Mark"), 0);
  // Now 0.6 s after the restart, past the event at 0.5.
  StepSeconds(0.2f);
  EXPECT_EQ(receiver->Count("Mark"), 1);
}

TEST_F(AnimatorStateMachine, ParameterConditions) {
  // One row of the table: the parameter's type and the condition are pasted into the controller's
  // JSON, `set` gives the parameter its value, and `moves` tells whether A must give way to B.
  struct Case {
    const char* type;
    const char* condition;
    std::function<void(Animator&)> set;
    bool moves;
  };
  // A condition without a mode asks for true. The rows with 3 against "greater 3" and 0.5 against
  // "greater 0.5" pin the comparison as strict: an equal value does not pass.
  const Case cases[] = {
      {"bool", R"({"param": "P"})", [](Animator& a) { a.SetBool("P", true); }, true},
      {"bool", R"({"param": "P"})", [](Animator& a) { a.SetBool("P", false); }, false},
      {"bool", R"({"param": "P", "mode": "ifNot"})", [](Animator& a) { a.SetBool("P", false); }, true},
      {"int", R"({"param": "P", "mode": "equals", "value": 3})", [](Animator& a) { a.SetInteger("P", 3); }, true},
      {"int", R"({"param": "P", "mode": "equals", "value": 3})", [](Animator& a) { a.SetInteger("P", 4); }, false},
      {"int", R"({"param": "P", "mode": "notEquals", "value": 3})", [](Animator& a) { a.SetInteger("P", 4); }, true},
      {"int", R"({"param": "P", "mode": "greater", "value": 3})", [](Animator& a) { a.SetInteger("P", 3); }, false},
      {"int", R"({"param": "P", "mode": "less", "value": 3})", [](Animator& a) { a.SetInteger("P", 2); }, true},
      {"float", R"({"param": "P", "mode": "greater", "value": 0.5})", [](Animator& a) { a.SetFloat("P", 0.51f); },
       true},
      {"float", R"({"param": "P", "mode": "greater", "value": 0.5})", [](Animator& a) { a.SetFloat("P", 0.5f); },
       false},
      {"float", R"({"param": "P", "mode": "less", "value": -0.5})", [](Animator& a) { a.SetFloat("P", -1); }, true},
  };
  for (const auto& c : cases) {
    // Setting a new controller on the same animator starts it over in A with a fresh P, so a row
    // does not depend on the one before it.
    Use(std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type + R"("}],
      "layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "conditions": [)" +
        c.condition + R"(]}]},
                             {"name": "B"}]}]})");
    c.set(*animator);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), c.moves ? "B" : "A") << c.type << " " << c.condition;
  }
}

TEST_F(AnimatorStateMachine, AllConditionsOfATransitionMustHold) {
  Use(R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Number", "type": "int"}],
    "layers": [{"states": [
      {"name": "A", "transitions": [{"to": "B", "conditions": [{"param": "Go"}, {"param": "Number", "mode": "equals", "value": 2}]}]},
      {"name": "B"}]}]})");
  animator->SetTrigger("Go");
  // Go is set, but Number is still 0 and not 2, so one of the two conditions fails.
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "A");
  EXPECT_TRUE(animator->GetBool("Go")) << "not consumed by a transition that was not taken";
  animator->SetInteger("Number", 2);
  // The trigger is not set again: the one left waiting from the failed attempt completes the
  // transition.
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "B");
}

TEST_F(AnimatorStateMachine, ExitTimeOnAOneShotAndOnALoop) {
  // One-shot: leaves once the exit time is reached and stays reachable afterwards.
  Use(R"({"parameters": [{"name": "Done", "type": "bool"}],
    "clips": {"C": {"length": 1}},
    "layers": [{"states": [
      {"name": "Shot", "clip": "C", "transitions": [{"to": "Next", "exitTime": 0.5, "conditions": [{"param": "Done"}]}]},
      {"name": "Next"}]}]})");
  StepSeconds(0.45f);
  EXPECT_EQ(animator->CurrentStateName(), "Shot");
  // 1.45 s in all, beyond the end of the clip. The exit time of 0.5 must still count as reached
  // when Done turns true later.
  StepSeconds(1.0f);
  EXPECT_EQ(animator->CurrentStateName(), "Shot") << "exit time reached, condition still false";
  animator->SetBool("Done", true);
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Next");

  // Loop: the exit time comes round each pass; a condition that becomes true mid-pass waits for it.
  Use(R"({"parameters": [{"name": "Done", "type": "bool"}],
    "clips": {"C": {"length": 1}},
    "layers": [{"states": [
      {"name": "Loop", "clip": "C", "loop": true, "transitions": [{"to": "Next", "exitTime": 0.5, "conditions": [{"param": "Done"}]}]},
      {"name": "Next"}]}]})");
  // The first exit point at 0.5 goes by while Done is false, so setting Done at 0.7 comes too late
  // for this pass.
  StepSeconds(0.7f);
  animator->SetBool("Done", true);
  StepSeconds(0.7f);
  EXPECT_EQ(animator->CurrentStateName(), "Loop") << "at 1.4 passes: 1.5 not reached yet";
  // 0.7 + 0.7 + 0.2 = 1.6 passes, so the exit point of the second pass at 1.5 has been crossed.
  StepSeconds(0.2f);
  EXPECT_EQ(animator->CurrentStateName(), "Next");
}

TEST_F(AnimatorStateMachine, CrossFadeBlendsAndEndsAfterItsDuration) {
  // Each clip has a single key and so holds a constant, 0 or 10. The arm's x then shows the blend
  // directly: x / 10 is High's share.
  Use(R"({"parameters": [{"name": "Go", "type": "trigger"}],
    "clips": {"Low": {"tracks": [{"path": "Body/Arm", "property": "position.x", "keys": [[0, 0]]}]},
              "High": {"tracks": [{"path": "Body/Arm", "property": "position.x", "keys": [[0, 10]]}]}},
    "layers": [{"states": [
      {"name": "Low", "clip": "Low", "transitions": [{"to": "High", "duration": 0.5, "conditions": [{"param": "Go"}]}]},
      {"name": "High", "clip": "High"}]}]})");
  Step();
  EXPECT_FLOAT_EQ(ArmPos().x, 0);
  animator->SetTrigger("Go");
  Step();
  EXPECT_TRUE(animator->IsInTransition());
  // The target already counts as the current state while the fade is still running.
  EXPECT_EQ(animator->CurrentStateName(), "High");
  StepSeconds(0.25f);
  // 15 of the fade's 30 frames give half of 10. A linear fade moves 0.33 a frame, more than the
  // tolerance, so the fade must start from zero in the frame that took the trigger.
  EXPECT_NEAR(ArmPos().x, 5.0f, 0.2f);
  StepSeconds(0.25f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(ArmPos().x, 10);
}

TEST_F(AnimatorStateMachine, UpperLayerOverridesByItsWeight) {
  // Lean writes x alone and starts with weight 0, so at first the base layer's position must come
  // through untouched.
  auto c = Use(R"({
    "clips": {"Base": {"tracks": [{"path": "Body/Arm", "property": "position", "keys": [[0, [2, 2]]]}]},
              "Lean": {"tracks": [{"path": "Body/Arm", "property": "position.x", "keys": [[0, 6]]}]}},
    "layers": [{"name": "Base", "states": [{"name": "B", "clip": "Base"}]},
               {"name": "Lean", "weight": 0, "states": [{"name": "L", "clip": "Lean"}]}]})");
  const int lean = animator->GetLayerIndex("Lean");
  ASSERT_EQ(lean, 1);
  Step();
  EXPECT_EQ(ArmPos(), (Vec3{2, 2, 0}));
  animator->SetLayerWeight(lean, 0.5f);
  Step();
  // 2 + (6 - 2) * 0.5 = 4.
  EXPECT_FLOAT_EQ(ArmPos().x, 4) << "half way from the base layer's 2 to the lean's 6";
  EXPECT_FLOAT_EQ(ArmPos().y, 2) << "what the upper layer leaves alone stays the base layer's";
  // Without the clamp to 1 the arm would overshoot to 2 + (6 - 2) * 3 = 14.
  animator->SetLayerWeight(lean, 3);  // clamped
  Step();
  EXPECT_FLOAT_EQ(ArmPos().x, 6);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);
}

TEST_F(AnimatorStateMachine, SpeedsScaleTimeAndGameTimeDrivesIt) {
  Use(R"({"clips": {"C": {"length": 2}},
    "layers": [{"states": [{"name": "S", "clip": "C", "speed": 2}]}]})");
  // 0.5 s at speed 2 play 1 s of the 2 s clip, half a pass.
  StepSeconds(0.5f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.01f);
  animator->speed = 0.5f;
  StepSeconds(0.5f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 0.01f) << "0.5 s at 2 x 0.5 is a quarter pass more";
  // Frames go on being stepped, but with a scale of 0 none of them adds game time.
  world.clock().SetTimeScale(0);
  Step(30);
  EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 0.01f) << "paused game time pauses the animator";
}

TEST_F(AnimatorStateMachine, DisabledAnimatorHoldsItsState) {
  Use(kCharacter);
  animator->SetTrigger("Greet");
  Step();
  StepSeconds(0.5f);
  const float at = animator->NormalizedTime();
  // Disabled halfway through Greet. The 30 frames that follow would otherwise carry it to about
  // its end.
  animator->SetEnabled(false);
  Step(30);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), at);
  animator->SetEnabled(true);
  // The time goes on from where it stood, in the same state: enabling does not rebind the
  // animator.
  Step();
  EXPECT_GT(animator->NormalizedTime(), at);
  EXPECT_EQ(animator->CurrentStateName(), "Greet");
}
