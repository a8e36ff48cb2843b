/*
 * Plays finger input and direct calls into a scrolling row of pages, and checks where the content
 * comes to rest and which events are raised. The fixture builds the camera, the pages and the
 * scroll, and collects the indices told when a move starts and when it ends. Drag feeds the
 * pointer one frame at a time and Settle lets a move finish; the tests then read the content's x,
 * which is 0 on the first page and falls by the page distance with each further one.
 */
#include "ui/pages/PageScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/LogCapture.h"
#include "ui/pages/PageScrollButton.h"

using MenuChoose::PageScroll;

namespace {

constexpr double kDt = 1.0 / 60;

// A 1000 x 2000 screen over a camera that shows 10 x 20 units: 100 pixels a unit, (500, 1000) is
// the world origin. Four pages 15.5 units apart: the content scrolls from 0 to -46.5.
class PageScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1000, 2000);
    engine::Input::Install(world);
    engine::GameObject* cam = world.CreateGameObject("camera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    // This is half the visible height: 10 gives 20 units over 2000 pixels, hence 100 pixels a
    // unit.
    camera->orthographicSize = 10;
    content = world.CreateGameObject("content")->transform();
    std::vector<engine::Transform*> pages;
    for (int i = 0; i < 4; ++i) {
      engine::Transform* page = world.CreateGameObject("page", content)->transform();
      page->SetLocalPosition({0, 1.5f, 0});
      pages.push_back(page);
    }
    scroll = world.CreateGameObject("scroll")->AddComponent<PageScroll>();
    scroll->_camera = camera;
    scroll->_content = content;
    scroll->SetElements(pages, 15.5f);
    scroll->OnStartClosing.Add([this](int i, float) { closing.push_back(i); });
    scroll->OnStopClosing.Add([this](int i) { stopped.push_back(i); });
    world.Step(kDt);
  }
  // Finger `finger` down at world x 0, moved to `dx` units over `frames` frames, then lifted.
  void Drag(float dx, int frames, int finger = 0) {
    engine::Input::PointerDown(finger, {500, 1000});
    world.Step(kDt);
    for (int i = 1; i <= frames; ++i) {
      // Drag(-3, 5) moves the finger from 500 to 440, 380, 320, 260 and 200. With the frame for
      // the lift, the touch lasts six frames.
      engine::Input::PointerMove(finger, {500 + 100 * dx * i / frames, 1000});
      world.Step(kDt);
    }
    engine::Input::PointerUp(finger, {500 + 100 * dx, 1000});
    world.Step(kDt);
  }
  // Thirty frames are half a second, longer than the 0.2 s and 0.4 s moves used here.
  void Settle() {
    for (int i = 0; i < 30; ++i) world.Step(kDt);
  }
  float X() const { return content->localPosition().x; }

  engine::World world;
  engine::Camera* camera = nullptr;
  engine::Transform* content = nullptr;
  PageScroll* scroll = nullptr;
  std::vector<int> closing, stopped;
};

TEST_F(PageScrollTest, PagesStandOffsetApartRoundedToTwoDecimalsKeepingTheirHeight) {
  std::vector<engine::Transform*> pages = scroll->_elems;
  scroll->SetElements(pages, 15.555f);
  // Each position is rounded on its own: 3 * 15.555 = 46.665 gives 46.67, while adding up rounded
  // steps of 15.56 would give 46.68. The scroll length stays unrounded.
  const float expected[] = {0, 15.56f, 31.11f, 46.67f};
  for (size_t k = 0; k < pages.size(); ++k) {
    EXPECT_FLOAT_EQ(pages[k]->localPosition().x, expected[k]) << k;
    EXPECT_FLOAT_EQ(pages[k]->localPosition().y, 1.5f);
  }
  EXPECT_NEAR(scroll->ScrollLength(), 46.665f, 1e-4);
}

TEST_F(PageScrollTest, DraggingPastTheStartKeepsTheContentThereAndASlowReleaseSettlesOnTheNearestPage) {
  EXPECT_FLOAT_EQ(scroll->ScrollLength(), 46.5f);
  // Far to the right: the content stays at 0, and at once follows the finger back.
  engine::Input::PointerDown(0, {500, 1000});
  world.Step(kDt);
  engine::Input::PointerMove(0, {900, 1000});
  world.Step(kDt);
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(scroll->IsScrolling());
  engine::Input::PointerMove(0, {800, 1000});
  world.Step(kDt);
  // The finger is still 3 units right of where it went down, but it has come back 1 unit from its
  // furthest point, and only that counts; the 4 units lost at the edge need not be made up first.
  EXPECT_FLOAT_EQ(X(), -1);
  engine::Input::PointerUp(0, {800, 1000});
  world.Step(kDt);
  Settle();
  EXPECT_EQ(X(), 0);

  // Slowly to -24 (24 / 15.5 = 1.55): page 2, reached in 0.2 s.
  stopped.clear();
  Drag(-24, 120);
  EXPECT_EQ(closing.back(), 2);
  EXPECT_EQ(scroll->CurrentID(), 2);
  // Six frames are 0.1 s, half of the move: CurrentID has already changed, but OnStopClosing waits
  // for the arrival.
  for (int i = 0; i < 6; ++i) world.Step(kDt);
  EXPECT_TRUE(stopped.empty()) << "still settling";
  Settle();
  EXPECT_NEAR(X(), -31, 1e-4);
  EXPECT_EQ(stopped.back(), 2);
  EXPECT_FALSE(scroll->IsScrolling());
}

TEST_F(PageScrollTest, AQuickSwipeTurnsOnePageTheWayTheFingerWent) {
  struct Case {
    const char* what;
    int from;
    float dx;
    int to;
  };
  // 3 units in 0.1 s (six frames): 30 units a second.
  const Case cases[] = {
      {"left on page 1 shows the next", 1, -3, 2},
      {"right on page 1 shows the previous", 1, 3, 0},
      {"left on the last page stays there", 3, -3, 3},
      {"right on the first page stays there", 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scroll->MoveToPos(c.from);
    // 3 units are only 0.19 of a page, so the nearest page would be the one it started from; the
    // speed alone turns it.
    Drag(c.dx, 5);
    Settle();
    EXPECT_EQ(scroll->CurrentID(), c.to);
    EXPECT_NEAR(X(), -15.5f * c.to, 1e-4);
  }
}

TEST_F(PageScrollTest, ASecondFingerIsIgnored) {
  Drag(-24, 60, 1);
  Settle();
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(closing.empty());
}

TEST_F(PageScrollTest, AReleaseWithNoTimeSinceTheTouchHasNoSpeed) {
  scroll->MoveToPos(1);
  engine::Input::PointerDown(0, {500, 1000});
  world.Step(kDt);
  // Moved 3 units and lifted without any game time passing: no swipe, the nearest page wins.
  engine::Input::PointerMove(0, {200, 1000});
  // A step of zero length handles the input while the clock stands still, so distance over time
  // would divide by zero. The content is 18.5 / 15.5 = 1.19 pages along, which settles back on
  // page 1.
  world.Step(0);
  engine::Input::PointerUp(0, {200, 1000});
  world.Step(0);
  Settle();
  EXPECT_EQ(scroll->CurrentID(), 1);
  EXPECT_NEAR(X(), -15.5f, 1e-4);
}

TEST_F(PageScrollTest, NoPagesOrAZeroOffsetScrollNothing) {
  struct Case {
    const char* what;
    int pages;
    float offset;
  };
  const Case cases[] = {{"no pages", 0, 15.5f}, {"pages on top of each other", 3, 0}};
  const std::vector<engine::Transform*> all = scroll->_elems;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<engine::Transform*> pages(all.begin(), all.begin() + c.pages);
    scroll->SetElements(pages, c.offset);
    closing.clear();
    // A quick swipe and then a longer, slower drag: neither may move the content or start a move.
    Drag(-3, 5);
    Drag(-20, 60);
    Settle();
    EXPECT_EQ(X(), 0);
    EXPECT_FALSE(std::isnan(X()));
    EXPECT_TRUE(closing.empty());
  }
}

TEST_F(PageScrollTest, MovesClampTheIndexAndTellTheRequestedOne) {
  // Index 7 is limited to the last page, 3, at -3 * 15.5 = -46.5, but both events pass on the 7
  // that was asked for. The callback writes -100 into the same list to make the order visible.
  scroll->MoveToPos(7, 0.2f, [this] { stopped.push_back(-100); });
  Settle();
  EXPECT_EQ(scroll->CurrentID(), 3);
  EXPECT_NEAR(X(), -46.5f, 1e-4);
  EXPECT_EQ(closing, std::vector<int>{7});
  EXPECT_EQ(stopped, (std::vector<int>{-100, 7})) << "the callback runs before OnStopClosing";

  // The button turns to its page in 0.4 s.
  auto* button = world.CreateGameObject("button")->AddComponent<MenuChoose::PageScrollButton>();
  button->_scroll = scroll;
  button->_pos = 1;
  button->SimulateClick();
  for (int i = 0; i < 12; ++i) world.Step(kDt);
  // After 12 frames, 0.2 s, the content must still be on its way; a move of 0.2 s would already
  // have arrived.
  EXPECT_GT(std::fabs(X() + 15.5f), 0.1f);
  Settle();
  EXPECT_NEAR(X(), -15.5f, 1e-4);
}

}  // namespace
