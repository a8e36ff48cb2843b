/*
 * Drives a drop-down with simulated taps and direct calls, and checks its value, its caption and
 * the change events it sends. The fixture places it at a known spot on the canvas, and each tap
 * passes through the input system and several world steps. An event handler collects the reported
 * values, so a test sees both how many changes were announced and which.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasDropdown.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIManager.h"

namespace engine {
namespace {

// A 1024 x 576 screen (half the landscape reference): screen points are canvas points halved.
class CanvasDropdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1024, 576);
    Input::Install(world_);
    UIManager::Install(world_);
    canvas_ = Canvas::Create("canvas");
    dropdown_ = CanvasDropdown::Create("dropdown", canvas_->root());
    auto* r = dropdown_->gameObject()->GetComponent<CanvasRect>();
    // With anchors and pivot at the corner, the drop-down covers x 100 to 500 and y 800 to 900, so
    // (300, 850) is its centre.
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0, 0};
    r->anchoredPosition = {100, 800};
    r->sizeDelta = {400, 100};
    for (const char* o : {"disabled", "enabled", "maybe"}) dropdown_->AddOption(o);
    dropdown_->OnValueChanged += [this](int v) { changes_.push_back(v); };
  }
  // Takes canvas units and halves them for the screen: (300, 850) is pressed at (150, 425). Press
  // and release each get a frame of their own, and one more frame runs before the test looks at
  // the result.
  void Tap(Vec2 canvasPoint) {
    Input::PointerDown(0, canvasPoint * 0.5f);
    world_.Step(1.0 / 60);
    Input::PointerUp(0, canvasPoint * 0.5f);
    world_.Step(1.0 / 60);
    world_.Step(1.0 / 60);
  }
  World world_;
  Canvas* canvas_ = nullptr;
  CanvasDropdown* dropdown_ = nullptr;
  std::vector<int> changes_;
};

TEST_F(CanvasDropdownTest, ATapOpensTheListBelowAndAPickChangesTheValueOnce) {
  EXPECT_EQ(dropdown_->value(), 0);
  // rfind with position 0 tests for a prefix, so the caption may carry more text after the option.
  EXPECT_EQ(dropdown_->captionText().rfind("disabled", 0), 0u);
  Tap({300, 850});
  ASSERT_TRUE(dropdown_->isOpen());
  // Rows as tall as the drop-down, hung under it: the second option is 100 to 200 units below.
  Tap({300, 650});
  EXPECT_FALSE(dropdown_->isOpen());
  EXPECT_EQ(dropdown_->value(), 1);
  EXPECT_EQ(changes_, std::vector<int>{1});
  EXPECT_EQ(dropdown_->captionText().rfind("enabled", 0), 0u);

  // Picking the shown option again, or tapping beside the list, changes nothing.
  Tap({300, 850});
  Tap({300, 650});
  Tap({300, 850});
  Tap({1500, 200});
  EXPECT_FALSE(dropdown_->isOpen());
  EXPECT_EQ(changes_, std::vector<int>{1});
}

TEST_F(CanvasDropdownTest, ValuesAreClampedAndSetSilentlyWhenAsked) {
  struct Case {
    int set;
    bool notify;
    int value;
    std::vector<int> changes;
  };
  for (const Case& c : std::vector<Case>{{2, false, 2, {}}, {9, true, 2, {2}}, {-3, true, 0, {0}}}) {
    // Starting from 1 makes each case a real change, and the silent call plus the clear keep this
    // reset out of the record. The event carries the clamped value: setting 9 with three options
    // reports 2.
    dropdown_->SetValue(1, false);
    changes_.clear();
    dropdown_->SetValue(c.set, c.notify);
    EXPECT_EQ(dropdown_->value(), c.value) << c.set;
    EXPECT_EQ(changes_, c.changes) << c.set;
  }
}

}  // namespace
}  // namespace engine
