/*
 * Drives a toggle through simulated pointer taps and direct Set calls, checking its value, its two
 * marks and its change reports together. The fixture builds a camera and button in a private
 * world, then steps once before each test body. Its handler appends every report to one list, so a
 * test compares that list with the exact sequence it expects.
 */
#include "engine/uikit/UIToggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIManager.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60;

// A 100 x 100 screen over 10 x 10 units; the toggle is a 2 x 2 unit button in the middle.
class UIToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(100, 100);
    Input::Install(world);
    UIManager::Install(world);
    GameObject* cam = world.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    // Half the view height is 5 units, so 10 pixels make a unit: the button spans pixels 40 to 60,
    // and a tap at 90 misses.
    cam->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* go = world.CreateGameObject("Toggle");
    go->AddComponent<BoxCollider>()->size = {2, 2, 1};
    go->AddComponent<UIItem>();
    on = world.CreateGameObject("On", go->transform());
    off = world.CreateGameObject("Off", go->transform());
    toggle = go->AddComponent<UIToggle>();
    toggle->onMark = on;
    toggle->offMark = off;
    toggle->OnChange.Add([this](bool v) { changes.push_back(v); });
    world.Step(kDt);
  }
  void Tap(Vec2 at) {
    // Press and release each get their own step, so the world sees them as separate states.
    Input::PointerDown(0, at);
    world.Step(kDt);
    Input::PointerUp(0, at);
    world.Step(kDt);
  }
  void ExpectShows(bool value) {
    EXPECT_EQ(toggle->value(), value);
    EXPECT_EQ(on->activeSelf(), value);
    EXPECT_EQ(off->activeSelf(), !value);
  }

  World world;
  UIToggle* toggle = nullptr;
  GameObject* on = nullptr;
  GameObject* off = nullptr;
  std::vector<bool> changes;
};

TEST_F(UIToggleTest, EachClickFlipsItAndItsMarksShowTheState) {
  ExpectShows(false);
  Tap({50, 50});
  ExpectShows(true);
  Tap({50, 50});
  ExpectShows(false);
  Tap({90, 90});  // beside the button
  ExpectShows(false);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UIToggleTest, SetShowsTheStateAndReportsOnlyARealChangeWhenAsked) {
  struct Case {
    bool value, notify;
    std::vector<bool> reported;
  };
  // Rows share one toggle and depend on order: row two reports nothing because row one already
  // turned it on.
  const Case cases[] = {
      {true, false, {}},
      {true, true, {}},  // already on
      {false, true, {false}},
      {true, true, {true}},
  };
  for (const Case& c : cases) {
    changes.clear();
    toggle->Set(c.value, c.notify);
    ExpectShows(c.value);
    EXPECT_EQ(changes, c.reported) << c.value << " " << c.notify;
  }
}

TEST_F(UIToggleTest, ADisabledToggleIgnoresClicks) {
  toggle->SetEnabled(false);
  // If this tap were merely postponed, the later one would flip the toggle back to false.
  Tap({50, 50});
  ExpectShows(false);
  toggle->SetEnabled(true);
  Tap({50, 50});
  ExpectShows(true);
}

}  // namespace
}  // namespace engine
