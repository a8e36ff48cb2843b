/*
 * Tests a component that slowly scrolls an area by itself after a one-second wait. Each test
 * builds an area with a given content length, lets simulated time pass and reads the offset, along
 * with the scrolling and completed flags. Touches on the background item stop the movement, and
 * only the repeatable mode takes it up again after the lift. Reset returns to the top and clears
 * the completed flag.
 */
#include "ui/scroll/AutoScrolling.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIScrollableArea.h"

namespace {

constexpr double kDt = 1.0 / 60;

// A vertical area whose content is 10 units longer than its window; touches are raised on its
// background item directly.
class AutoScrollingTest : public ::testing::Test {
 protected:
  void Build(bool repeatable, float contentLength = 20) {
    engine::GameObject* go = world.CreateGameObject("list");
    // Inactive until the area and the options are set, so the component starts with them in place.
    go->SetActive(false);
    item = world.CreateGameObject("background", go->transform())->AddComponent<engine::UIItem>();
    area = go->AddComponent<engine::UIScrollableArea>();
    area->contentContainer = world.CreateGameObject("content", go->transform())->transform();
    area->backgroundUIItem = item;
    area->SetContentLength(contentLength);
    area->SetVisibleAreaLength(10);
    autoScroll = go->AddComponent<UI::AutoScrolling>();
    autoScroll->_scrollableArea = area;
    autoScroll->_repeatableScroll = repeatable;
    go->SetActive(true);
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 0.95 s is 57 steps even if the product comes out
    // slightly below 57.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(kDt);
  }
  engine::World world;
  engine::UIItem* item = nullptr;
  engine::UIScrollableArea* area = nullptr;
  UI::AutoScrolling* autoScroll = nullptr;
};

TEST_F(AutoScrollingTest, StartsAfterASecondAndCrossesTenUnitsInAboutThirteenSeconds) {
  Build(false);
  Seconds(0.95);
  EXPECT_EQ(area->value(), 0);
  EXPECT_FALSE(autoScroll->isScrolling());
  Seconds(0.1);
  EXPECT_TRUE(autoScroll->isScrolling());
  // 0.75 units a second: after four more seconds, 3 units of the 10.
  Seconds(4);
  // Scrolling began up to 0.05 s before these four seconds, which adds at most about 0.04 units
  // and stays within the tolerance.
  EXPECT_NEAR(area->offset(), 3, 0.05f);
  EXPECT_NEAR(area->contentContainer->localPosition().y, area->offset(), 1e-5) << "the content moves up";
  // Ten units at 0.75 a second take 13.33 s. This stops at about 13.1 s, just short of the end,
  // and the next 0.4 s passes it.
  Seconds(13.3 - 4 - 0.2);
  EXPECT_FALSE(autoScroll->isScrollCompleted());
  Seconds(0.4);
  EXPECT_FLOAT_EQ(area->value(), 1);
  EXPECT_TRUE(autoScroll->isScrollCompleted());
}

TEST_F(AutoScrollingTest, ATouchStopsItForGoodUnlessItRepeats) {
  struct Case {
    const char* what;
    bool repeatable;
    bool resumes;
  };
  const Case cases[] = {{"once", false, false}, {"repeating", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.repeatable);
    Seconds(3);
    ASSERT_TRUE(autoScroll->isScrolling());
    item->OnDown.Invoke();
    const float stoppedAt = area->offset();
    EXPECT_FALSE(autoScroll->isScrolling());
    // A touch counts as completion in both modes, even though the end has not been reached.
    EXPECT_TRUE(autoScroll->isScrollCompleted());
    item->OnRelease.Invoke();
    Seconds(0.9);
    EXPECT_EQ(area->offset(), stoppedAt) << "a second's pause after the lift";
    // Goes past the one-second pause, so a repeating scroll must have moved by now and a single
    // one must not.
    Seconds(2);
    EXPECT_EQ(autoScroll->isScrolling(), c.resumes);
    if (c.resumes) EXPECT_GT(area->offset(), stoppedAt) << "on from where it was";
    else EXPECT_EQ(area->offset(), stoppedAt);
    // Removes this list so that the next case builds its own and starts from the top.
    world.Destroy(area->gameObject());
    world.Step(kDt);
  }
}

TEST_F(AutoScrollingTest, ATouchBeforeTheStartCancelsItAndResetGoesBackToTheTop) {
  Build(false);
  // Half the initial wait, so the touch comes while the start is still pending.
  Seconds(0.5);
  item->OnDown.Invoke();
  Seconds(2);
  EXPECT_FALSE(autoScroll->isScrolling());
  EXPECT_EQ(area->offset(), 0);

  area->SetValue(0.5f);
  autoScroll->Reset();
  EXPECT_EQ(area->value(), 0);
  EXPECT_FALSE(autoScroll->isScrollCompleted());
}

TEST_F(AutoScrollingTest, AContentThatFitsItsWindowDoesNotScroll) {
  // A length equal to the window leaves 10 - 10 = 0 to scroll, and a shorter one would give 4 - 10
  // = -6; neither may start a movement.
  for (float length : {10.0f, 4.0f}) {
    SCOPED_TRACE(length);
    Build(false, length);
    Seconds(3);
    EXPECT_FALSE(autoScroll->isScrolling());
    EXPECT_EQ(area->offset(), 0);
    world.Destroy(area->gameObject());
    world.Step(kDt);
  }
}

}  // namespace
