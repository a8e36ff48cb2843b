/*
 * Covers two kinds of radio group: one that selects by a value its buttons carry, here a colour,
 * and one that selects by index and shows an activated or deactivated look. In both, a button's
 * click goes to its group, which updates the buttons and notifies listeners. The fixtures fill in
 * fields and subscribe before anything wakes, so the initial selection is observed as well. They
 * differ in reporting: the colour group announces its starting value, while the index group stays
 * silent at creation and when an index is picked from code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"
#include "ui/radio/AbstractRadioButtonGroup.h"
#include "ui/radio/RadioGroup.h"

using engine::Color;
using engine::GameObject;
using namespace Common::Ui;

namespace {
// A palette-like group over colours, as the colouring scene uses.
class ColorButton : public AbstractRadioButton<Color> {
 public:
  // Only records what the group asked for, so the tests can read the selection without any
  // graphics.
  void SetState(bool state) override {
    selected = state;
    ++states;
  }
  bool selected = false;
  int states = 0;
};
class ColorGroup : public AbstractRadioButtonGroup<Color, ColorButton> {};

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

class ColorGroupTest : public ::testing::Test {
 protected:
  // Built as a scene builder does: fields set before anything wakes.
  void Build(Color featured) {
    world.BeginDeferAwake();
    GameObject* root = world.CreateGameObject("Palette");
    group = root->AddComponent<ColorGroup>();
    for (Color c : {kRed, kGreen, kBlue}) {
      auto* b = world.CreateGameObject("Colour", root->transform())->AddComponent<ColorButton>();
      b->_id = c;
      buttons.push_back(b);
      group->_buttons.emplace_back(b);
    }
    group->_featuredObject = featured;
    // Subscribed before waking, so the starting value is caught as the first entry in the list.
    group->OnActiveButtonChanged.Add([this](Color c) { reported.push_back(c); });
    world.EndDeferAwake();
    world.Step(1.0 / 60);
  }
  // One flag per button in creation order: red, green, blue.
  std::vector<bool> Selected() const {
    std::vector<bool> out;
    for (auto* b : buttons) out.push_back(b->selected);
    return out;
  }

  engine::World world;
  ColorGroup* group = nullptr;
  std::vector<ColorButton*> buttons;
  std::vector<Color> reported;
};
}  // namespace

TEST_F(ColorGroupTest, StartsOnTheFeaturedValueAndFollowsClicksIncludingARepeatedOne) {
  Build(kGreen);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(group->CurrentObject(), kGreen);
  buttons[2]->SimulateClick();
  buttons[2]->SimulateClick();  // no deselection: selected again, reported again
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
  // The first entry is the starting value, the other two are the clicks.
  EXPECT_EQ(reported, (std::vector<Color>{kGreen, kBlue, kBlue}));
}

TEST_F(ColorGroupTest, AValueNoButtonCarriesSelectsNoneAndIsStillReported) {
  const Color almostRed{1, 0, 0, 0.99f};  // colours compare all four components exactly
  Build(almostRed);
  // An alpha of 0.99 against 1 is enough to miss the red button, yet the group keeps the value as
  // its current one.
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(group->CurrentObject(), almostRed);
  group->RefreshButtons(kRed);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(reported, (std::vector<Color>{almostRed, kRed}));
}

TEST_F(ColorGroupTest, ListensOnlyWhileEnabledAndSurvivesADestroyedButton) {
  Build(kRed);
  group->SetEnabled(false);
  buttons[1]->SimulateClick();
  // The click came while the group was disabled, so the current value is untouched.
  EXPECT_EQ(group->CurrentObject(), kRed);
  group->SetEnabled(true);
  group->SetEnabled(false);
  group->SetEnabled(true);
  buttons[1]->SimulateClick();  // subscribed once, not three times
  // A single green shows the one subscription, and a single red shows that enabling the group
  // again does not report its value anew.
  EXPECT_EQ(reported, (std::vector<Color>{kRed, kGreen}));

  // From here buttons[0] points to a destroyed object, so the test reads the other two directly
  // and does not call Selected().
  world.DestroyImmediate(buttons[0]->gameObject());
  world.Step(1.0 / 60);
  group->RefreshButtons(kBlue);
  // Disabling after the loss checks that the group can also stop listening with one of its buttons
  // gone.
  group->SetEnabled(false);
  EXPECT_TRUE(buttons[2]->selected);
  EXPECT_FALSE(buttons[1]->selected);
}

namespace {
// Adds nothing to RadioButton, but gives the templated GetCurrentButton a derived type to return.
class LookButton : public RadioButton {};

class IndexGroupTest : public ::testing::Test {
 protected:
  // Three buttons, each with an "On" and an "Off" look.
  void Build(int initial) {
    world.BeginDeferAwake();
    GameObject* root = world.CreateGameObject("Tabs");
    group = root->AddComponent<RadioGroup>();
    // Set before waking, because the group selects its first button from this index at creation.
    group->_value = initial;
    for (int i = 0; i < 3; ++i) {
      GameObject* go = world.CreateGameObject("Tab" + std::to_string(i), root->transform());
      auto* b = go->AddComponent<LookButton>();
      b->_activated = world.CreateGameObject("On", go->transform());
      b->_deactivated = world.CreateGameObject("Off", go->transform());
      b->_activated->SetActive(false);
      buttons.push_back(b);
      group->_radioButtons.emplace_back(b);
    }
    // Counting starts before the group wakes, so a count of 0 after Build proves that the initial
    // pick raises no event.
    group->OnValueChanged.Add([this] { ++changes; });
    world.EndDeferAwake();
  }
  // Which buttons show their activated look (and hide the other).
  std::vector<bool> On() const {
    std::vector<bool> out;
    for (auto* b : buttons) {
      // Exactly one of the two looks may be visible; both or neither is a failure even if the
      // selection is right.
      EXPECT_NE(b->_activated->activeSelf(), b->_deactivated->activeSelf()) << b->gameObject()->name();
      out.push_back(b->_activated->activeSelf());
    }
    return out;
  }

  engine::World world;
  RadioGroup* group = nullptr;
  std::vector<LookButton*> buttons;
  int changes = 0;
  test_support::LogCapture errors{engine::LogLevel::Error};
};
}  // namespace

TEST_F(IndexGroupTest, PicksByIndexAtCreationAndByClick) {
  Build(1);
  EXPECT_EQ(On(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(group->GetCurrentButton(), buttons[1]);
  EXPECT_EQ(group->GetCurrentButton<LookButton>(), buttons[1]);
  EXPECT_EQ(changes, 0);
  buttons[2]->SimulateClick();
  EXPECT_EQ(On(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(group->Value(), 2);
  EXPECT_EQ(changes, 1);
  group->PickValue(0);  // from code: no event
  EXPECT_EQ(On(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(changes, 1);
}

TEST_F(IndexGroupTest, OutOfRangeIndicesAndNoButtonClearTheSelectionButKeepTheLastIndex) {
  Build(0);
  // One past the last index, one below the first, and one far outside.
  for (int bad : {3, -1, 100}) {
    // Selects a valid button first, so that the clearing is visible and the index to be kept is
    // known to be 2.
    group->PickValue(2);
    group->PickValue(bad);
    EXPECT_EQ(On(), (std::vector<bool>{false, false, false})) << bad;
    EXPECT_EQ(group->GetCurrentButton(), nullptr) << bad;
    EXPECT_EQ(group->Value(), 2) << bad;
  }
  group->PickValue(1);
  group->PickRadioButton(nullptr);
  EXPECT_EQ(On(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(group->Value(), 1);
  // Picks by index are silent, so the one change comes from passing a null button, which clears
  // the selection but leaves the value at 1.
  EXPECT_EQ(changes, 1);
}

TEST_F(IndexGroupTest, AButtonOfAnotherGroupOrOfNoneChangesNothing) {
  Build(0);
  GameObject* stray = world.CreateGameObject("Stray");
  auto* other = stray->AddComponent<LookButton>();
  // Unlike null, a button that is not in the group's list is ignored: the selection stays and no
  // event is raised.
  group->PickRadioButton(other);
  EXPECT_EQ(On(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(changes, 0);
  other->SimulateClick();
  EXPECT_EQ(errors.Lines(), (std::vector<std::string>{"Radio button Stray group is null"}));

  // A group torn down before its buttons leaves them groupless, not dangling.
  world.Destroy(static_cast<engine::Component*>(group));
  // The step lets the destruction of the group take effect before its former button is clicked.
  world.Step(1.0 / 60);
  buttons[1]->SimulateClick();
  // The second error comes from the tab, which now reports a missing group just as the stray
  // button did.
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(changes, 0);
}
