#include "engine/uikit/UIScrollableArea.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Pages 5 units apart, for page mode.
class Pages : public UIPageMode {
 public:
  std::vector<Transform*> items;
  float minVelocity = 1;
  const std::vector<Transform*>& PageItems() const override { return items; }
  float MinVelocityForPinElements() const override { return minVelocity; }
  float SensitivityMultiplier(float) override { return 1; }
};

// A 1000 x 2000 screen over a camera that shows 10 x 20 units: 100 pixels a unit, (500, 1000) is
// the world origin. The area's background covers 10 x 4 units around the origin; its content is
// 25 units long in a 5-unit window, so the offset runs from 0 to 20.
class UIScrollableAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1000, 2000);
    Input::Install(world);
    UIManager::Install(world);
    GameObject* cam = world.CreateGameObject("camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 10;

    GameObject* go = world.CreateGameObject("area");
    GameObject* bg = world.CreateGameObject("background", go->transform());
    bg->AddComponent<BoxCollider>()->size = {10, 4, 1};
    auto* item = bg->AddComponent<UIItem>();
    content = world.CreateGameObject("content", go->transform())->transform();
    for (int i = 0; i < 5; ++i) {
      Transform* page = world.CreateGameObject("page", content)->transform();
      page->SetLocalPosition({5.0f * i, 0, 0});
      pages.items.push_back(page);
    }
    area = go->AddComponent<UIScrollableArea>();
    area->contentContainer = content;
    area->backgroundUIItem = item;
    area->scrollAxis = UIScrollableArea::Axis::X;
    area->SetContentLength(25);
    area->SetVisibleAreaLength(5);
    // The component subscribes when enabled: set the item before that happens again.
    go->SetActive(false);
    go->SetActive(true);
    area->OnPageChanged.Add([this](int i) { changed.push_back(i); });
    area->OnPinToPageComplete.Add([this](int i) { pinned.push_back(i); });
    world.Step(kDt);
  }
  void PageMode() { area->PageScrollableArea = &pages; }
  void Steps(int n, double dt = kDt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  // A finger down at screen x, moved by `dx` pixels per frame for `frames` frames, then lifted.
  void Swipe(float x, float dx, int frames) {
    Input::PointerDown(0, {x, 1000});
    world.Step(kDt);
    for (int i = 1; i <= frames; ++i) {
      Input::PointerMove(0, {x + dx * i, 1000});
      world.Step(kDt);
    }
    Input::PointerUp(0, {x + dx * frames, 1000});
    world.Step(kDt);
  }
  void Tap() { Swipe(500, 0, 1); }
  float ContentX() const { return content->localPosition().x; }

  World world;
  Transform* content = nullptr;
  UIScrollableArea* area = nullptr;
  Pages pages;
  std::vector<int> changed, pinned;
};

TEST_F(UIScrollableAreaTest, AFingerDraggedAlongXMovesTheContentWithItAndTheOffsetAgainstIt) {
  area->SetOffset(10);
  // Ten frames of 20 pixels (0.2 units) to the left: the content follows, 2 units left, after the
  // first move over the threshold starts the swipe.
  Input::PointerDown(0, {500, 1000});
  world.Step(kDt);
  for (int i = 1; i <= 11; ++i) {
    Input::PointerMove(0, {500.0f - 20 * i, 1000});
    world.Step(kDt);
  }
  EXPECT_NEAR(area->offset(), 12, 1e-3);
  EXPECT_NEAR(ContentX(), -12, 1e-3);
  EXPECT_TRUE(area->isSwipeInProgress());
  EXPECT_GT(area->swipeVelocity(), 0);
  Input::PointerUp(0, {280, 1000});
  world.Step(kDt);
}

TEST_F(UIScrollableAreaTest, FixedScrollingStopsAtTheEndsAndFreeScrollingSnapsBack) {
  struct Case {
    const char* what;
    bool fixed;
    float start;
    float dx;  // pixels a frame
    float atRelease, settled;
  };
  // Ten frames of 100 pixels: 9 units once the frame that passes the threshold is taken.
  const Case cases[] = {
      {"fixed, pulled right past the start", true, 0, 100, 0, 0},
      {"free, pulled right past the start", false, 0, 100, -4.5f, 0},
      {"fixed, pulled left past the end", true, 15, -100, 20, 20},
      {"free, pulled left past the end", false, 15, -100, 22, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    area->fixedScrolling = c.fixed;
    area->SetOffset(c.start);
    Input::PointerDown(0, {500, 1000});
    world.Step(kDt);
    for (int i = 1; i <= 10; ++i) {
      Input::PointerMove(0, {500 + c.dx * i, 1000});
      world.Step(kDt);
    }
    EXPECT_NEAR(area->offset(), c.atRelease, 1e-3);
    Input::PointerUp(0, {500 + c.dx * 10, 1000});
    world.Step(kDt);
    Steps(120);
    EXPECT_NEAR(area->offset(), c.settled, 1e-3);
    EXPECT_FALSE(area->isSwipeInProgress());
  }
}

TEST_F(UIScrollableAreaTest, AContentNoLongerThanItsWindowTakesNoSwipe) {
  area->SetContentLength(5);
  Swipe(500, -50, 10);
  EXPECT_EQ(area->offset(), 0);
  EXPECT_EQ(ContentX(), 0);
}

TEST_F(UIScrollableAreaTest, PageModeTapWithFixedScrollingSnapsToTheNearestPageAtTwentyUnitsASecond) {
  PageMode();
  area->fixedScrolling = true;
  area->SetOffset(7);  // nearest page: 1, at 5
  EXPECT_EQ(area->PageIndex(), 1);
  Tap();
  ASSERT_TRUE(area->isSnapping());
  EXPECT_FALSE(area->isPinPending());
  // 2 units at 20 units a second: a tenth of a second, and not much sooner.
  Steps(3);
  EXPECT_GT(area->offset(), 5.2f);
  Steps(6);
  EXPECT_NEAR(area->offset(), 5, 1e-4);
  EXPECT_NEAR(ContentX(), -5, 1e-4);
  EXPECT_EQ(pinned, std::vector<int>{1});
  EXPECT_FALSE(area->isSnapping());
}

TEST_F(UIScrollableAreaTest, PageModeFlingSnapsToThePageNearestWhereTheFreeInertiaStops) {
  // The same fling without page mode shows where the inertia ends...
  area->SetOffset(5);
  Swipe(500, -30, 8);
  Steps(600);
  const float freeStop = area->offset();
  ASSERT_GT(freeStop, 6);
  ASSERT_LT(freeStop, 20);
  const int expected = static_cast<int>(std::lround(freeStop / 5));

  // ...and page mode predicts it at once and snaps to the page nearest to it.
  area->SetOffset(5);
  PageMode();
  area->RecalculateCurrentPage();
  changed.clear();
  Swipe(500, -30, 8);
  EXPECT_TRUE(area->isSnapping());
  EXPECT_EQ(area->swipeVelocity(), 0);
  Steps(600);
  EXPECT_NEAR(area->offset(), 5.0f * expected, 1e-4);
  EXPECT_EQ(area->PageIndex(), expected);
  // Every page crossed on the way is announced, in order.
  std::vector<int> crossed;
  for (int i = 2; i <= expected; ++i) crossed.push_back(i);
  EXPECT_EQ(changed, crossed);
  EXPECT_EQ(pinned, std::vector<int>{expected});
}

TEST_F(UIScrollableAreaTest, ATouchDuringASnapStopsItWhereItIs) {
  PageMode();
  area->fixedScrolling = true;
  area->SetOffset(8);  // nearest page 2, 2 units away: a tenth of a second
  Tap();
  Steps(1);
  ASSERT_TRUE(area->isSnapping());
  Input::PointerDown(0, {500, 1000});
  world.Step(kDt);
  const float held = area->offset();
  EXPECT_FALSE(area->isSnapping());
  Steps(30);
  EXPECT_EQ(area->offset(), held);
  EXPECT_TRUE(pinned.empty());
  Input::PointerUp(0, {500, 1000});
  world.Step(kDt);
}

TEST_F(UIScrollableAreaTest, AFlingReleasedOnAFrameWithoutTimeSnapsToTheNearestPage) {
  PageMode();
  area->SetOffset(5);
  // The first move passes the threshold; five more of 0.4 units leave the offset at 7, fast.
  Input::PointerDown(0, {500, 1000});
  world.Step(kDt);
  for (int i = 1; i <= 6; ++i) {
    Input::PointerMove(0, {500.0f - 40 * i, 1000});
    world.Step(kDt);
  }
  ASSERT_NEAR(area->offset(), 7, 1e-3);
  ASSERT_GT(area->swipeVelocity(), 0.5f);
  // Released on a frame of no time: nothing would ever decay, so nothing is predicted and the
  // page nearest to where the content is wins.
  Input::PointerUp(0, {260, 1000});
  world.Step(0);
  EXPECT_TRUE(area->isSnapping());
  EXPECT_EQ(area->swipeVelocity(), 0);
  Steps(120);
  EXPECT_NEAR(area->offset(), 5, 1e-4);
  EXPECT_EQ(pinned, std::vector<int>{1});
}

}  // namespace
}  // namespace engine
