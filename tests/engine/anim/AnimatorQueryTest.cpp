/*
 * Checks what an animator answers about its parameters, layers and states, and how it and the JSON
 * loader treat bad input. A test hands JSON text to Use, which parses it and sets the controller,
 * then queries the animator at once or after stepping the world. Bad input should leave a default
 * behind plus a log line, which the tests find by a piece of its text, so rewording a message
 * breaks them. The loader test needs no world and reads the parsed controller itself.
 */
#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "engine/storage/Resources.h"

using namespace anim_fixture;

// Empty on purpose: it gives these tests a suite name of their own, and gtest builds a new
// fixture, and so a new world, for each of them.
class AnimatorQueries : public AnimatorFixture {};

TEST_F(AnimatorQueries, WithoutControllerEverythingIsQuietAndSafe) {
  EXPECT_FALSE(animator->HasController());
  EXPECT_FALSE(animator->HasParameter("Greet"));
  EXPECT_EQ(animator->CurrentStateName(), "");
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->NormalizedTime(), 0);
  animator->SetTrigger("Greet");
  animator->SetTrigger("Greet");
  animator->Rebind();
  Step(3);
  // Two triggers, a rebind and three steps share this one line: the warning comes once, not per
  // call.
  EXPECT_EQ(Logged("without a controller"), 1);
}

TEST_F(AnimatorQueries, ParametersAndStateQueries) {
  // The default is the second state in the list, so an animator that simply started at index 0
  // would fail here.
  Use(R"({"parameters": [{"name": "Hide_Show", "type": "bool"}, {"name": "Number", "type": "int", "default": 2},
                         {"name": "DragInput_X", "type": "float", "default": 0.25}, {"name": "Show", "type": "trigger"}],
    "clips": {"C": {"length": 2}},
    "layers": [{"name": "Base", "default": "Second", "states": [{"name": "First"}, {"name": "Second", "clip": "C", "loop": true}]},
               {"name": "Drag", "weight": 0.5, "states": [{"name": "Lean"}]}]})");
  EXPECT_TRUE(animator->HasController());
  EXPECT_TRUE(animator->HasParameter("Show"));
  EXPECT_FALSE(animator->HasParameter("show")) << "names are exact";
  EXPECT_EQ(animator->GetInteger("Number"), 2);
  EXPECT_FLOAT_EQ(animator->GetFloat("DragInput_X"), 0.25f);
  EXPECT_EQ(animator->CurrentStateName(), "Second") << "the default state, before the first step too";
  EXPECT_EQ(animator->CurrentStateName(1), "Lean");
  // Two layers exist, so index 7 is out of range and must give an empty name rather than fail.
  EXPECT_EQ(animator->CurrentStateName(7), "");
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
  animator->SetBool("Hide_Show", true);
  animator->SetFloat("DragInput_X", -1);
  EXPECT_TRUE(animator->GetBool("Hide_Show"));
  EXPECT_FLOAT_EQ(animator->GetFloat("DragInput_X"), -1);
  // 3 s are 180 frames; over a clip of 2 s that makes 3 / 2 = 1.5 passes, so the time is not
  // wrapped back to 0.5.
  StepSeconds(3);
  EXPECT_NEAR(animator->NormalizedTime(), 1.5f, 0.01f) << "a loop counts its passes";
  EXPECT_TRUE(animator->IsInState("Second"));
}

TEST_F(AnimatorQueries, WrongNamesAndTypesLogOnceAndChangeNothing) {
  Use(R"({"parameters": [{"name": "Number", "type": "int"}, {"name": "Go", "type": "trigger"}],
          "layers": [{"states": [{"name": "A"}]}]})");
  for (int i = 0; i < 5; ++i) {
    animator->SetFloat("DragInput_X", 1);  // a call every frame must not flood the log
    animator->SetBool("Number", true);
    animator->SetInteger("Go", 3);
  }
  // Fifteen wrong calls were made, five for each name, and each name may be logged once.
  EXPECT_EQ(Logged("'DragInput_X'"), 1);
  EXPECT_EQ(Logged("'Number' is of another type"), 1);
  EXPECT_EQ(Logged("'Go' is of another type"), 1);
  EXPECT_EQ(animator->GetInteger("Number"), 0);
  EXPECT_FALSE(animator->GetBool("Go"));
  // The controller has a single layer, index 0.
  animator->SetLayerWeight(3, 1);
  EXPECT_EQ(Logged("no layer 3"), 1);
}

TEST(AnimatorControllerJson, BadContentIsLoggedAndLeftOut) {
  test_support::LogCapture logs;
  // Each fault here has its own piece of text in the list of expected log lines below. Of A's five
  // transitions the first four are dropped: an unknown target, an unknown parameter, a numeric
  // mode on a trigger, and neither conditions nor an exit time.
  auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Odd", "type": "colour"}, {"name": "Go", "type": "bool"}],
    "clips": {"Missing": "Animations/DoesNotExist", "Bad": {"tracks": [{"path": "A", "property": "wobble", "keys": [[0, 1]]}]}},
    "layers": [{"name": "Base", "default": "Nowhere", "states": [
      {"name": "A", "clip": "Missing", "speed": -2, "transitions": [
        {"to": "Ghost", "conditions": [{"param": "Go"}]},
        {"to": "B", "conditions": [{"param": "Unknown"}]},
        {"to": "B", "conditions": [{"param": "Go", "mode": "greater", "value": 1}]},
        {"to": "B"},
        {"to": "B", "conditions": [{"param": "Go"}]}]},
      {"name": "B", "clip": "Bad"}]},
      {"name": "Empty"}]})"),
                                        "bad");
  ASSERT_EQ(c->parameters().size(), 1u);
  EXPECT_EQ(c->parameters()[0].type, AnimatorParameterType::Trigger) << "the first declaration wins";
  const auto& base = c->layers()[0];
  // "Nowhere" is not a state, so the layer falls back to its first one.
  EXPECT_EQ(base.defaultState, 0);
  // A clip whose file cannot be loaded leaves the state in place with clip index -1.
  EXPECT_EQ(base.states[0].clip, -1);
  // The speed of -2 is replaced by the normal 1, not by its absolute value.
  EXPECT_FLOAT_EQ(base.states[0].speed, 1);
  ASSERT_EQ(base.states[0].transitions.size(), 1u) << "only the sound transition is kept";
  EXPECT_EQ(base.states[0].transitions[0].to, 1);
  // A layer without states stays in the list, so c->layers()[1] is still valid.
  EXPECT_TRUE(c->layers()[1].states.empty());
  for (const char* text :
       {"'Odd'", "declared twice", "Animations/DoesNotExist", "wobble", "'Nowhere'", "'Ghost'", "'Unknown'",
        "mode 'greater'", "neither conditions nor exit time", "speed", "'Empty' has no states"})
    EXPECT_TRUE(logs.Contains(text)) << text;

  Log::SetQuiet(true);
  // The two failures differ: a missing file gives a null controller, while JSON that is not an
  // object gives a controller without layers.
  EXPECT_EQ(AnimatorController::Load("Animations/DoesNotExist"), nullptr);
  EXPECT_TRUE(AnimatorController::FromJson(nlohmann::json::parse("[1, 2]"), "array")->layers().empty());
  Log::SetQuiet(false);
}

TEST_F(AnimatorQueries, EmptyControllerAndMissingChildrenNeverCrash) {
  Use(R"({"clips": {"C": {"tracks": [{"path": "No/Such", "property": "alpha", "keys": [[0, 0]]},
                                     {"path": "Body", "property": "color", "keys": [[0, [1, 0, 0]]]}]}},
          "layers": [{"states": [{"name": "S", "clip": "C"}]}, {"name": "Hollow"}]})");
  Step(3);
  EXPECT_EQ(Logged("no child 'No/Such'"), 1);
  // The fixture puts a sprite on Arm alone, so Body exists but has nothing to colour. Three steps
  // were made, yet each track that cannot be bound is reported once.
  EXPECT_EQ(Logged("'Body' has no renderer with a colour"), 1);
  EXPECT_EQ(animator->CurrentStateName(1), "");
  arm->SetActive(false);
  world.DestroyImmediate(body);  // a bound child goes away under the animator
  Step(3);
  EXPECT_EQ(animator->CurrentStateName(), "S");
}
