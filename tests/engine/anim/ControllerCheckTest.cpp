/*
 * Checks the static look at a controller, which needs neither a world nor an animator: JSON is
 * parsed and the result goes straight to ControllerCheck. MissingEvents answers whether a function
 * is fired by a clip at all. UnreachedEvents goes further and follows each trigger through its
 * transitions to see whether the event paired with it is really reached. Both return a list, and
 * an empty one means that nothing is wrong.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerCheck.h"

using namespace engine;

namespace {

// Text that is not valid JSON throws here and fails the test, so the faults the tests plant are in
// the controller's content, not its syntax.
std::shared_ptr<AnimatorController> Parse(const char* text) {
  return AnimatorController::FromJson(nlohmann::json::parse(text), "check");
}

// The colouring character: Greet must end in StartColoring, Happy in ShowHub, Trick in TrickComplete.
const std::vector<ControllerCheck::TriggerEvent> kFlow = {
    {"Greet", "StartColoring"}, {"Happy", "ShowHub"}, {"Trick", "TrickComplete"}};

}  // namespace

TEST(ControllerCheck, MissingEventsNamesWhatNoClipFires) {
  auto c = Parse(
      R"({"clips": {"G": {"events": [{"time": 1, "function": "StartColoring"}, {"time": 0.2, "function": "PlaySFX", "string": "s"}]},
                               "H": {"events": [{"time": 1, "function": "ShowHub"}]}},
                     "layers": [{"states": [{"name": "G", "clip": "G"}, {"name": "H", "clip": "H"}]}]})");
  // PlaySFX sits at 0.2, in the middle of the clip, and still counts: the time of an event does
  // not matter to this check.
  EXPECT_EQ(ControllerCheck::MissingEvents(*c, {"StartColoring", "ShowHub", "TrickComplete", "PlaySFX"}),
            (std::vector<std::string>{"TrickComplete"}));
  EXPECT_TRUE(ControllerCheck::MissingEvents(*c, {}).empty());
}

TEST(ControllerCheck, SoundCharacterPasses) {
  // Holds the cases that are easy to report wrongly. Greet's exit at 0.9 plus a fade of 0.1 ends
  // at 1.0, exactly on its event, and that must count as reached. Jump has no clip and no event,
  // so the search has to go on to Wave. Trick loops, with its event at the very end of the pass.
  auto c = Parse(R"({
    "parameters": [{"name": "Greet", "type": "trigger"}, {"name": "Happy", "type": "trigger"}, {"name": "Trick", "type": "trigger"}],
    "clips": {"Greet": {"length": 1, "events": [{"time": "end", "function": "StartColoring"}]},
              "Wave": {"length": 1, "events": [{"time": 0.9, "function": "ShowHub"}]},
              "Trick": {"length": 1, "events": [{"time": 1, "function": "TrickComplete"}]}},
    "layers": [{"default": "Idle", "states": [
      {"name": "Idle", "transitions": [{"to": "Greet", "conditions": [{"param": "Greet"}]}]},
      {"name": "Greet", "clip": "Greet", "transitions": [{"to": "Idle", "exitTime": 0.9, "duration": 0.1}]},
      {"name": "Jump", "transitions": [{"to": "Wave", "exitTime": 1}]},
      {"name": "Wave", "clip": "Wave"},
      {"name": "Trick", "clip": "Trick", "loop": true}],
      "anyState": [{"to": "Jump", "conditions": [{"param": "Happy"}]}, {"to": "Trick", "conditions": [{"param": "Trick"}]}]}]})");
  const auto problems = ControllerCheck::UnreachedEvents(*c, kFlow);
  EXPECT_TRUE(problems.empty()) << "Happy reaches ShowHub through Jump's exit; "
                                << (problems.empty() ? "" : problems[0]);
}

TEST(ControllerCheck, FaultsThatWouldStallTheScene) {
  // Greet leaves before its event: exit at 0.5 with a 0.2 s fade ends at 0.7, the event is at 1.
  // Happy's event is on a clip it never plays; Trick is not a parameter at all.
  auto c = Parse(R"({
    "parameters": [{"name": "Greet", "type": "trigger"}, {"name": "Happy", "type": "trigger"}, {"name": "Other", "type": "trigger"}],
    "clips": {"Greet": {"length": 1, "events": [{"time": 1, "function": "StartColoring"}]},
              "Happy": {"length": 1},
              "Else": {"length": 1, "events": [{"time": 1, "function": "ShowHub"}]}},
    "layers": [{"default": "Idle", "states": [
      {"name": "Idle", "transitions": [{"to": "Greet", "conditions": [{"param": "Greet"}]},
                                       {"to": "Happy", "conditions": [{"param": "Happy"}]}]},
      {"name": "Greet", "clip": "Greet", "transitions": [{"to": "Idle", "exitTime": 0.5, "duration": 0.2}]},
      {"name": "Happy", "clip": "Happy", "transitions": [{"to": "Else", "conditions": [{"param": "Other"}]}]},
      {"name": "Else", "clip": "Else"}]}]})");
  const auto problems = ControllerCheck::UnreachedEvents(*c, kFlow);
  // One problem for each entry of kFlow and in its order, which the indices below rely on.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("'Greet'"), std::string::npos);
  EXPECT_NE(problems[1].find("'ShowHub'"), std::string::npos);
  EXPECT_NE(problems[2].find("no trigger 'Trick'"), std::string::npos);
}
