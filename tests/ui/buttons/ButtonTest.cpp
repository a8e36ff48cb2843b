/*
 * Taps a button through the whole input path: pointer events in screen pixels go to Input, and the
 * toolkit finds the button by its collider under the camera. CountingButton counts the hooks that
 * AbstractButton calls, so the tests can tell a touch that merely went down from a completed
 * click.
 */
#include <gtest/gtest.h>

#include "app/input/InputBlockManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIManager.h"
#include "ui/buttons/AbstractButton.h"

using namespace engine;

namespace {
// pressed counts touches that went down on the button, actions the clicks that were carried out.
class CountingButton : public AbstractButton {
 public:
  int pressed = 0, actions = 0;
  int sounds = 0;
  void ButtonPressed() override { ++pressed; }
  void ButtonAction() override { ++actions; }

 protected:
  void PlayTouchSound() override { ++sounds; }
};

// A 100 x 100 screen, a camera showing 10 x 10 world units, and a 2 x 2 button at the centre.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(100, 100);
    Input::Install(world);
    UIManager::Install(world);
    // Passes the block manager's state on to the toolkit; this is how a blocked input state
    // reaches the button in these tests.
    InputBlockManager::SetToolkitFlagSink([](bool on) { UIManager::SetInputEnabled(on); });
    GameObject* cam = world.CreateGameObject("cam");
    cam->transform()->SetPosition({0, 0, -10});
    // A half height of 5 shows 10 units on 100 pixels, so the button covers pixels 40 to 60 both
    // ways.
    cam->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* go = world.CreateGameObject("button");
    go->AddComponent<BoxCollider>()->size = {2, 2, 1};
    go->AddComponent<UIItem>();
    button = go->AddComponent<CountingButton>();
    // Without a sound manager the button stays silent; pretend one is there.
    button->_touchSound = true;
    world.Step(1.0 / 60);
  }
  // The sink is set through a static call, so it is cleared rather than left for the next test.
  void TearDown() override { InputBlockManager::SetToolkitFlagSink(nullptr); }
  // Every pointer event gets a frame of its own, and the move before the lift makes a slide
  // visible to the toolkit.
  void Tap(Vec2 down, Vec2 up) {
    Input::PointerDown(0, down);
    world.Step(1.0 / 60);
    Input::PointerMove(0, up);
    world.Step(1.0 / 60);
    Input::PointerUp(0, up);
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
  }
  World world;
  CountingButton* button = nullptr;
};
}  // namespace

TEST_F(ButtonTest, ClickOnlyWhenReleasedOverTheButton) {
  // (52, 48) is 0.2 units off the centre on each axis, still on the button; (90, 90) is 4 units
  // off and misses it.
  Tap({50, 50}, {52, 48});
  EXPECT_EQ(button->pressed, 1);
  EXPECT_EQ(button->actions, 1);
  Tap({50, 50}, {90, 90});  // slid off before lifting
  EXPECT_EQ(button->pressed, 2);
  EXPECT_EQ(button->actions, 1);
  Tap({90, 90}, {50, 50});  // went down elsewhere
  EXPECT_EQ(button->pressed, 2);
  EXPECT_EQ(button->actions, 1);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, NothingWhileInputIsBlockedOrTheButtonIsUnavailable) {
  // Only its address is used, as the identity of whoever blocks; the same address must lift the
  // block.
  int owner = 0;
  InputBlockManager::SetInputState(&owner, false);
  Tap({50, 50}, {50, 50});
  // Unblocked before the button is made unavailable, so the second tap tests availability alone.
  InputBlockManager::SetInputState(&owner, true);
  button->SetAvailability(false);
  Tap({50, 50}, {50, 50});
  EXPECT_EQ(button->pressed, 0);
  EXPECT_EQ(button->actions, 0);
  button->SimulateClick();  // the job only: no availability test
  EXPECT_EQ(button->actions, 1);
  button->SetAvailability(true);
  Tap({50, 50}, {50, 50});
  // One simulated click plus this tap.
  EXPECT_EQ(button->actions, 2);
}

TEST_F(ButtonTest, ReenablingSubscribesOnceAgain) {
  // If disabling left its subscription behind, two rounds would add two more and a single tap
  // would count 3.
  button->SetEnabled(false);
  button->SetEnabled(true);
  button->SetEnabled(false);
  button->SetEnabled(true);
  Tap({50, 50}, {50, 50});
  EXPECT_EQ(button->pressed, 1);
  EXPECT_EQ(button->actions, 1);
}
