/*
 * Exercises an integer picker with up and down arrows, together with the line that sets its repeat
 * rate. The fixture raises the arrow items' events directly and steps the world to let time pass,
 * so a tap is a press with no time before the lift, and a hold is a press followed by steps. The
 * tests then read the value and its label, covering clamping, faster repeats, both arrows at once,
 * and refusal of input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "support/LogCapture.h"
#include "ui/radio/AbstractIntArrowPicker.h"

using namespace Common::Ui;

namespace {
// From 0.5 s between steps at the start of a hold down to 0.2 s after 3 s (and beyond: capped).
class CountPicker : public AbstractIntArrowPicker {
 public:
  // The interval falls by 0.1 s for each second held, so 1.5 s into a hold it is 0.35 s.
  EquationOfLine line{{0, 0.5f}, {3, 0.2f}};
  // Plain fields, so a test can change the limits after the picker has been created.
  int minValue = 0, maxValue = 20;
  bool available = true;

 protected:
  int _defaultValue() const override { return 5; }
  int _minValue() const override { return minValue; }
  int _maxValue() const override { return maxValue; }
  bool _isAvailable() const override { return available; }
  const EquationOfLine& _tickUpdateRate() const override { return line; }
};

class ArrowPickerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  void SetUp() override {
    // Waking is held back until the label and both arrows are assigned, so the picker finds them
    // when it wakes.
    world.BeginDeferAwake();
    engine::GameObject* go = world.CreateGameObject("Picker");
    picker = go->AddComponent<CountPicker>();
    picker->_valueLabel = world.CreateGameObject("Label", go->transform())->AddComponent<engine::TextLabel>();
    picker->_valueUpUiItem = world.CreateGameObject("Up", go->transform())->AddComponent<engine::UIItem>();
    picker->_valueDownUiItem = world.CreateGameObject("Down", go->transform())->AddComponent<engine::UIItem>();
    world.EndDeferAwake();
  }
  void Seconds(double s) {
    // Rounded to the nearest frame, since the division can land just below a whole number and
    // truncation would lose a step.
    for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) world.Step(kFrame);
  }
  // The toolkit item's events, as a finger would raise them.
  static void Down(engine::UIItem* item) { item->OnDown.Invoke(); }
  static void Up(engine::UIItem* item) {
    // A lift inside the item raises the click before the release, and both are needed to complete
    // a tap.
    item->OnClick.Invoke();
    item->OnRelease.Invoke();
  }

  engine::World world;
  CountPicker* picker = nullptr;
};
}  // namespace

TEST(EquationOfLine, GivesTheLineThroughItsPointsAndAFlatLineForOneX) {
  EquationOfLine line({0, 0.5f}, {3, 0.2f});
  EXPECT_FLOAT_EQ(line.GetY(0), 0.5f);
  EXPECT_FLOAT_EQ(line.GetY(1.5f), 0.35f);
  // The line itself has no cap: 0.5 - 0.1 * 6 = -0.1. Keeping the interval at its 3 s value is up
  // to the picker.
  EXPECT_FLOAT_EQ(line.GetY(6), -0.1f);
  test_support::LogCapture silenced;  // a vertical line reports itself
  EquationOfLine flat({1, 0.3f}, {1, 0.9f});
  // With both points at x = 1 there is no slope, and the first point's y, 0.3, is used for any x.
  EXPECT_FLOAT_EQ(flat.GetY(4), 0.3f);
}

TEST_F(ArrowPickerTest, TapsStepByOneAndTheValueStaysInRange) {
  EXPECT_EQ(picker->Value(), 5);
  EXPECT_EQ(picker->_valueLabel->text(), "5");
  Down(picker->_valueUpUiItem);
  Up(picker->_valueUpUiItem);
  EXPECT_EQ(picker->Value(), 6);
  // Values set from code are clamped rather than rejected: -4 becomes 0 and 99 becomes 20.
  picker->SetValue(-4);
  EXPECT_EQ(picker->Value(), 0);
  Down(picker->_valueDownUiItem);
  Up(picker->_valueDownUiItem);
  EXPECT_EQ(picker->Value(), 0);
  picker->SetValue(99);
  EXPECT_EQ(picker->Value(), 20);
  EXPECT_EQ(picker->_valueLabel->text(), "20");
  // Both placeholders are filled, not just the first.
  picker->_formatString = "x{0} of {0}!";
  picker->SetValue(7);
  EXPECT_EQ(picker->_valueLabel->text(), "x7 of 7!");
}

TEST_F(ArrowPickerTest, HoldingRepeatsFasterUpToTheCappedRateAndBothArrowsStopIt) {
  // Raised well above the default 20, which a ten-second hold would reach and so hide the repeats.
  picker->maxValue = 1000;
  Down(picker->_valueUpUiItem);
  Seconds(1.0);  // intervals 0.5 s falling to 0.4 s: two steps
  EXPECT_EQ(picker->Value(), 7);
  Seconds(9.0);  // past 3 s every step takes 0.2 s
  int afterLongHold = picker->Value();
  Seconds(3.0);
  // 3 s at 0.2 s a step makes 15; one more or less depends on where the window falls between
  // steps.
  EXPECT_NEAR(picker->Value() - afterLongHold, 15, 1);

  Down(picker->_valueDownUiItem);  // both held: nothing repeats
  int both = picker->Value();
  Seconds(1.0);
  EXPECT_EQ(picker->Value(), both);
  Up(picker->_valueUpUiItem);  // down alone now, still at the fast rate: the hold was not reset
  // Read after the lift, because the lift also raises a click; the comparison then covers only the
  // repeats of the down arrow.
  int before = picker->Value();
  Seconds(1.0);
  EXPECT_LT(picker->Value(), before);
}

TEST_F(ArrowPickerTest, UnavailableOrDisabledItTakesNoTouchesAndABadLineDoesNotHang) {
  picker->available = false;
  Down(picker->_valueUpUiItem);
  Seconds(1.0);
  Up(picker->_valueUpUiItem);
  EXPECT_EQ(picker->Value(), 5);
  picker->available = true;
  picker->SetEnabled(false);
  Down(picker->_valueUpUiItem);
  Up(picker->_valueUpUiItem);
  EXPECT_EQ(picker->Value(), 5);
  picker->SetEnabled(true);

  test_support::LogCapture errors{engine::LogLevel::Error};
  // This line gives an interval of 0 at the start and below 0 later. The picker must log an error
  // and leave the value at 5 instead of stepping without end.
  picker->line = EquationOfLine({0, 0}, {3, -1});
  Down(picker->_valueUpUiItem);
  Seconds(0.5);
  EXPECT_EQ(picker->Value(), 5);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("not positive"), std::string::npos) << errors.back();
}
