#include <algorithm>
#include <cmath>

#include "TutorialFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace tutorial_test {
namespace {

using TutorialControllerTest = TutorialFixture;

// The delay is strict: a timer equal to it is not past it. Steps of 0.25 s add up exactly.
TEST_F(TutorialControllerTest, TheHintWaitsUntilTheIdleTimeIsPastTheDelay) {
  struct Case {
    double step;
    int steps;
    bool shown;  // right after the steps, one frame more for the controller to choose
  };
  const Case cases[] = {
      {0.25, 28, false}, {0.25, 29, true}, {0.01, 699, false}, {0.01, 702, true}, {kFrame, 421, true}};
  for (const Case& c : cases) {
    NewWorld();
    auto* hint = Hint<VoiceTutorialObject>("hinted");
    for (int i = 0; i < c.steps; ++i) Step(c.step);
    if (!c.shown) {
      Step(0);
      EXPECT_FALSE(hint->IsShowed()) << c.steps << " x " << c.step;
      EXPECT_EQ(controller->CurrentTutorialObject(), nullptr);
      continue;
    }
    Step(0);
    EXPECT_TRUE(hint->IsShowed()) << c.steps << " x " << c.step;
    EXPECT_EQ(controller->CurrentTutorialObject(), hint);
  }
}

TEST_F(TutorialControllerTest, AnUnavailableTargetFreezesItsTimerAndADisabledControllerShowsNothing) {
  auto* hint = Hint<VoiceTutorialObject>("hinted");
  TargetOf(hint)->available = false;
  Seconds(20);
  EXPECT_FLOAT_EQ(hint->Timer(), 0);
  TargetOf(hint)->available = true;
  Seconds(5);
  EXPECT_NEAR(hint->Timer(), 5, 0.02);
  controller->SetTutorialEnabled(false);
  Seconds(5);
  EXPECT_NEAR(hint->Timer(), 5, 0.02);  // the timer is not active either
  EXPECT_FALSE(hint->IsShowed());
  controller->SetTutorialEnabled(true);
  Seconds(2.1);
  EXPECT_TRUE(hint->IsShowed());
  // Turning the hints off hides the one shown at once.
  controller->SetTutorialEnabled(false);
  EXPECT_FALSE(hint->IsShowed());
  EXPECT_EQ(controller->CurrentTutorialObject(), nullptr);
}

// Two hints due together: the one enabled first shows, alone. Any right action hides it and
// restarts every timer, so the next hint needs the whole delay again.
TEST_F(TutorialControllerTest, OneHintAtATimeAndARightActionHidesItAndRestartsEveryTimer) {
  auto* first = Hint<VoiceTutorialObject>("first");
  auto* second = Hint<VoiceTutorialObject>("second");
  Seconds(7.1);
  EXPECT_TRUE(first->IsShowed());
  EXPECT_FALSE(second->IsShowed());
  EXPECT_EQ(controller->CurrentTutorialObject(), first);
  Seconds(30);
  EXPECT_FALSE(second->IsShowed()) << "a second hint while one shows";

  TargetOf(second)->Act();  // the action of another target still hides the one shown
  EXPECT_FALSE(first->IsShowed());
  EXPECT_EQ(controller->CurrentTutorialObject(), nullptr);
  EXPECT_FLOAT_EQ(first->Timer(), 0);
  EXPECT_FLOAT_EQ(second->Timer(), 0);
  Seconds(6.9);
  EXPECT_EQ(controller->CurrentTutorialObject(), nullptr);
  Seconds(0.2);
  EXPECT_EQ(controller->CurrentTutorialObject(), first);

  // With the first unavailable, the second shows once its own timer is past the delay.
  TargetOf(first)->available = false;
  TargetOf(first)->Act();
  Seconds(7.1);
  EXPECT_EQ(controller->CurrentTutorialObject(), second);
  // A target that stops being available keeps the hint shown until a right action.
  TargetOf(second)->available = false;
  Seconds(3);
  EXPECT_TRUE(second->IsShowed());
  // A right action with nothing shown still restarts the timers.
  TargetOf(second)->Act();
  TargetOf(first)->available = true;
  Seconds(3);
  EXPECT_NEAR(first->Timer(), 3, 0.02);
  TargetOf(second)->Act();
  EXPECT_FLOAT_EQ(first->Timer(), 0);
}

// The first voice 0.1 s after the show, then one every repeat interval; never the same key twice
// running, and when every key is the last one, one quiet turn.
TEST_F(TutorialControllerTest, VoicesComeAfterATenthThenEveryRepeatIntervalWithoutRepeatingAKey) {
  struct Case {
    std::vector<std::string> voices;
    std::vector<std::string> heard;  // empty: any strict alternation of the two keys
  };
  const Case cases[] = {
      {{"v_a", "v_b"}, {}},
      {{"v_a"}, {"v_a", "v_a", "v_a", "v_a"}},
      {{"v_a", "v_a"}, {"v_a", "v_a"}},  // a, quiet, a, quiet
      {{}, {}},
  };
  for (const Case& c : cases) {
    NewWorld();
    auto* hint = Hint<VoiceTutorialObject>("speaker", {0, 1, 0}, 0.5f);
    hint->_voiceSettings._voices = c.voices;
    hint->_voiceSettings._voiceRepeatRate = 2;
    double shownAt = -1;
    std::vector<double> at;
    size_t seen = 0;
    for (int frame = 0; frame < 60 * 7; ++frame) {
      Step(kFrame);
      if (shownAt < 0 && hint->IsShowed()) shownAt = Now();
      const auto voices = Voices();
      for (; seen < voices.size(); ++seen) at.push_back(Now());
    }
    ASSERT_GT(shownAt, 0);
    const auto voices = Voices();
    if (c.voices.empty()) {
      EXPECT_TRUE(voices.empty());
      continue;
    }
    // Shown at about 0.5 s: voice turns at +0.1, +2.1, +4.1, +6.1 s.
    const size_t turns = c.heard.empty() ? 4 : c.heard.size();
    ASSERT_EQ(voices.size(), turns) << logs.Text();
    if (c.voices.size() == 2 && c.voices[0] != c.voices[1]) {
      for (size_t i = 1; i < voices.size(); ++i) EXPECT_NE(voices[i], voices[i - 1]) << i;
      for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - shownAt, 0.1 + 2.0 * i, kFrame + 1e-6) << i;
    } else if (c.voices.size() == 1) {
      EXPECT_EQ(voices, c.heard);
      for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - shownAt, 0.1 + 2.0 * i, kFrame + 1e-6) << i;
    } else {
      EXPECT_EQ(voices, c.heard);
      ASSERT_EQ(at.size(), 2u);
      EXPECT_NEAR(at[1] - at[0], 4.0, kFrame + 1e-6);  // the turn between was quiet
    }
  }
}

// A hint that goes away while it shows stops being current: no dangling pointer, and the other
// hints can show again.
TEST_F(TutorialControllerTest, AHintDestroyedOrDisabledWhileShownLeavesTheOthersFree) {
  enum class Gone { Destroyed, Disabled, HintComponentDisabled };
  for (Gone gone : {Gone::Destroyed, Gone::Disabled, Gone::HintComponentDisabled}) {
    NewWorld();
    auto* shown = Hint<TapTutorialObject>("shown");
    auto* other = Hint<TapTutorialObject>("other", {0, 2, 0}, 9);
    for (int i = 0; i < 7 * 60 + 2; ++i) Step(kFrame);
    ASSERT_EQ(controller->CurrentTutorialObject(), shown);
    if (gone == Gone::Destroyed) world->Destroy(shown->gameObject());
    else if (gone == Gone::Disabled) shown->gameObject()->SetActive(false);
    else shown->SetEnabled(false);
    Step(kFrame);
    EXPECT_EQ(controller->CurrentTutorialObject(), nullptr);
    EXPECT_EQ(std::count(controller->TutorialObjects().begin(), controller->TutorialObjects().end(),
                         static_cast<AbstractTutorialObject*>(shown)),
              0);
    for (int i = 0; i < 3 * 60; ++i) Step(kFrame);
    EXPECT_EQ(controller->CurrentTutorialObject(), other);
    // The tap hand points at the other object now.
    EXPECT_NEAR(controller->GetTapTutor()->transform()->position().y, 2, 1e-4);
    TargetOf(other)->Act();
    EXPECT_EQ(controller->CurrentTutorialObject(), nullptr);
  }
}

TEST_F(TutorialControllerTest, AHintWithNothingToHintNeverShowsAndDoesNotFail) {
  GameObject* go = world->CreateGameObject("lonely");
  go->SetActive(false);
  auto* hint = go->AddComponent<TapTutorialObject>();
  hint->Construct(controller, nullptr);
  go->SetActive(true);
  Seconds(10);
  EXPECT_FALSE(hint->IsAvailable());
  EXPECT_EQ(controller->CurrentTutorialObject(), nullptr);
  EXPECT_EQ(logs.Count("has nothing to hint"), 1) << logs.Text();
}

}  // namespace
}  // namespace tutorial_test
