/*
 * Checks when animation events fire and which components receive them. Each test loads a
 * controller whose clip carries events, steps the world and then looks at the calls the receiver
 * recorded. Events are delivered in the middle of a step, which is why long frames, fades and
 * handlers that change the animator get tests of their own. Exact counts matter throughout, since
 * an event delivered twice is as wrong as one that is lost.
 */
#include <gtest/gtest.h>

#include "AnimatorFixture.h"

using namespace anim_fixture;

namespace {

// Puts the events text into the JSON as it stands, so it must be a complete array. Event times
// should not exceed the length, because a clip moves later ones to its end.
std::string Looping(const char* events, float length = 0.5f) {
  return std::string(R"({"clips": {"C": {"length": )") + std::to_string(length) + R"(, "events": )" + events +
         R"(}}, "layers": [{"states": [{"name": "S", "clip": "C", "loop": true}]}]})";
}

// Its only state has no clip, so an animator switched to it has no further events to fire.
constexpr const char* kSecond = R"({"layers": [{"states": [{"name": "X"}]}]})";

}  // namespace

class AnimationEvents : public AnimatorFixture {};

// "end" stands for the clip's length, here 0.5: nothing has fired at 0.45, and the event has fired
// by 0.55.
TEST_F(AnimationEvents, OneShotEndEventFiresOnceAndStays) {
  Use(R"({"clips": {"C": {"length": 0.5, "events": [{"time": "end", "function": "StartColoring"}]}},
          "layers": [{"states": [{"name": "S", "clip": "C"}]}]})");
  StepSeconds(0.45f);
  EXPECT_EQ(receiver->Count("StartColoring"), 0);
  StepSeconds(0.1f);
  EXPECT_EQ(receiver->Count("StartColoring"), 1);
  StepSeconds(2.0f);
  EXPECT_EQ(receiver->Count("StartColoring"), 1) << "a finished one-shot holds its last pose quietly";
}

// The end of one pass and the start of the next are the same moment, yet each has its own event
// and both must fire there. The start event is also due on the very first pass, which is why it
// counts one more than the end event.
TEST_F(AnimationEvents, LoopFiresEachEventOncePerPassIncludingStartAndEnd) {
  Use(Looping(
      R"([{"time": 0, "function": "Mark"}, {"time": 0.25, "function": "ShowHub"}, {"time": 0.5, "function": "TrickComplete"}])"));
  StepSeconds(1.6f);  // 3.2 passes
  EXPECT_EQ(receiver->Count("Mark"), 4) << "at 0, 0.5, 1.0 and 1.5";
  EXPECT_EQ(receiver->Count("ShowHub"), 3) << "at 0.25, 0.75 and 1.25";
  EXPECT_EQ(receiver->Count("TrickComplete"), 3) << "at 0.5, 1.0 and 1.5";
}

TEST_F(AnimationEvents, ALongFrameStillFiresEveryPassItCrosses) {
  Use(Looping(R"([{"time": 0.1, "function": "Mark"}])", 0.1f));
  // The event sits at the clip's end, so it is due at 0.1, 0.2 and 0.3. The extra 0.0001 carries
  // the frame past the third one whatever the rounding.
  world.Step(0.3 + 1e-4);  // three passes in one frame
  EXPECT_EQ(receiver->Count("Mark"), 3);
}

// The fade runs from 0.8 to 1.1 s. At 0.9 the animator already names the target as its current
// state, so the event at 1.0 belongs to the state being left, which must keep advancing until the
// fade is over.
TEST_F(AnimationEvents, FadingStateStillFiresItsEndEvent) {
  // Exit at 0.8 with a 0.3 s fade: the event at the end falls inside the fade.
  Use(R"({"parameters": [{"name": "Greet", "type": "trigger"}],
    "clips": {"Greet": {"length": 1, "events": [{"time": 1, "function": "StartColoring"}]}},
    "layers": [{"default": "Idle", "states": [
      {"name": "Idle", "transitions": [{"to": "Greet", "conditions": [{"param": "Greet"}]}]},
      {"name": "Greet", "clip": "Greet", "transitions": [{"to": "Idle", "exitTime": 0.8, "duration": 0.3}]}]}]})");
  animator->SetTrigger("Greet");
  StepSeconds(0.9f);
  ASSERT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  StepSeconds(0.3f);
  EXPECT_EQ(receiver->Count("StartColoring"), 1);
}

TEST_F(AnimationEvents, StringArgumentReachesTheHandlerInTimeOrder) {
  Use(R"({"clips": {"C": {"length": 1, "events": [
      {"time": 0.3, "function": "PlaySFX", "string": "s_Jump"},
      {"time": 0.1, "function": "PlaySFX", "string": "s_Boing"}]}},
    "layers": [{"states": [{"name": "S", "clip": "C"}]}]})");
  world.Step(0.32);  // both in one step
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"PlaySFX(s_Boing)", "PlaySFX(s_Jump)"}));
}

// Two seconds are four passes of 0.5 s, so the event without a handler comes due four times but is
// logged once. Its neighbour at 0.2 fires in each pass.
TEST_F(AnimationEvents, UnhandledEventLogsOnceAndOtherEventsStillArrive) {
  Use(Looping(R"([{"time": 0.1, "function": "Nobody"}, {"time": 0.2, "function": "Mark"}])"));
  StepSeconds(2.0f);
  EXPECT_EQ(Logged("'Nobody'"), 1);
  EXPECT_EQ(receiver->Count("Mark"), 4);
}

// Two receivers sit on the animator's object and one on a child, so delivery must neither stop at
// the first receiver nor go down the hierarchy.
TEST_F(AnimationEvents, EveryReceiverOnTheObjectIsCalled) {
  auto* second = hero->AddComponent<FlowReceiver>();
  auto* elsewhere = body->AddComponent<FlowReceiver>();
  Use(R"({"clips": {"C": {"events": [{"time": 0, "function": "Mark"}]}}, "layers": [{"states": [{"name": "S", "clip": "C"}]}]})");
  Step();
  EXPECT_EQ(receiver->Count("Mark"), 1);
  EXPECT_EQ(second->Count("Mark"), 1);
  EXPECT_EQ(elsewhere->Count("Mark"), 0) << "only the animator's own object receives";
}

// Both events are due at time 0, so the second is still waiting when the first one's handler runs.
// Delivery therefore has to survive losing its object or its controller between the two.
TEST_F(AnimationEvents, HandlerMayDestroyTheObjectOrChangeTheController) {
  struct Destroyer : Component, AnimationEventReceiver {
    Destroyer() {
      // This deletes the component whose handler is running, and the animator that called it, so
      // neither may be touched once the call returns.
      OnAnimationEvent("Mark", [this](const AnimationEvent&) { World::Get().DestroyImmediate(gameObject()); });
    }
  };
  struct Swapper : Component, AnimationEventReceiver {
    std::shared_ptr<AnimatorController> next;
    Swapper() {
      OnAnimationEvent("Mark",
                       [this](const AnimationEvent&) { gameObject()->GetComponent<Animator>()->SetController(next); });
    }
  };
  const char* twoEvents =
      R"({"clips": {"C": {"length": 0.1, "events": [{"time": 0, "function": "Mark"}, {"time": 0, "function": "Mark"}]}},
    "layers": [{"states": [{"name": "S", "clip": "C"}]}]})";
  auto* doomed = world.CreateGameObject("Doomed");
  doomed->AddComponent<Destroyer>();
  doomed->AddComponent<Animator>()->SetController(AnimatorController::FromJson(nlohmann::json::parse(twoEvents), "d"));
  // The replacement is set before the first step, since the handler runs during that step and
  // passes it on.
  hero->AddComponent<Swapper>()->next = AnimatorController::FromJson(nlohmann::json::parse(kSecond), "s");
  Use(twoEvents);
  Step(3);
  EXPECT_EQ(world.Find("Doomed"), nullptr);
  EXPECT_EQ(animator->controller()->name(), "s");
  EXPECT_EQ(receiver->Count("Mark"), 2) << "the events already due are still delivered";
}

TEST_F(AnimationEvents, FadeEndingExactlyAtTheEventStillFiresIt) {
  // Exit 0.9 plus a 0.1 s fade ends on the event's time; frame steps must not drop it.
  for (double dt : {1.0 / 60, 1.0 / 30, 0.05}) {
    Use(R"({"clips": {"Greet": {"length": 1, "events": [{"time": "end", "function": "StartColoring"}]}},
      "layers": [{"default": "Greet", "states": [
        {"name": "Greet", "clip": "Greet", "transitions": [{"to": "Idle", "exitTime": 0.9, "duration": 0.1}]},
        {"name": "Idle"}]}]})");
    // The receiver lives through all three rounds, so its record is emptied for each. Eighty steps
    // reach 1.33 s even at the shortest frame, well past the event at 1.0.
    receiver->calls.clear();
    for (int i = 0; i < 80; ++i) world.Step(dt);
    EXPECT_EQ(receiver->Count("StartColoring"), 1) << dt;
  }
}
