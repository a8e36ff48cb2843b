/*
 * Drives a pager of five pages, spaced 15.555 units apart, inside a horizontal scroll area and
 * checks where the pages sit, how moves clamp and which events come out in which order. The
 * fixture records start, scroll, end and page changes in one list, so a test can compare their
 * order across different events. The object is wired while inactive and switched on last, since
 * enabling is what puts the pager into the area. Tests then either step the world frame by frame
 * or invoke the background item's events directly.
 */
#include "ui/scroll/ToolkitPageScrollableArea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/uikit/UIItem.h"

namespace {

constexpr double kDt = 1.0 / 60;

class ToolkitPageScrollableAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* go = world.CreateGameObject("pager");
    // Kept inactive until the references, pages and lengths below are set, so that the pager is
    // enabled with its whole setup in place.
    go->SetActive(false);
    item = world.CreateGameObject("background", go->transform())->AddComponent<engine::UIItem>();
    content = world.CreateGameObject("content", go->transform())->transform();
    area = go->AddComponent<engine::UIScrollableArea>();
    area->contentContainer = content;
    area->backgroundUIItem = item;
    area->scrollAxis = engine::UIScrollableArea::Axis::X;
    pager = go->AddComponent<ToolkitPageScrollableArea>();
    std::vector<engine::Transform*> items;
    for (int i = 0; i < 5; ++i) items.push_back(world.CreateGameObject("page", content)->transform());
    pager->SetElements(items, 15.555f);
    // 15.555 * 4 + 10 = 72.22 long with 10 visible leaves 62.22 to scroll, which is exactly the
    // offset of the last page.
    area->SetContentLength(15.555f * 4 + 10);
    area->SetVisibleAreaLength(10);
    for (const char* name : {"start", "scroll", "end"}) {
      // The conditional picks between lvalues, so e refers to the pager's own event and the
      // handler lands there, not on a copy.
      engine::Event<>& e = std::string(name) == "start"    ? pager->OnStartScrolling
                           : std::string(name) == "scroll" ? pager->OnScroll
                                                           : pager->OnEndScroll;
      e.Add([this, name] { events.push_back(name); });
    }
    pager->OnPageChanged.Add([this](int i) { events.push_back("page " + std::to_string(i)); });
    go->SetActive(true);
    world.Step(kDt);
  }
  engine::World world;
  engine::UIItem* item = nullptr;
  engine::Transform* content = nullptr;
  engine::UIScrollableArea* area = nullptr;
  ToolkitPageScrollableArea* pager = nullptr;
  std::vector<std::string> events;
};

TEST_F(ToolkitPageScrollableAreaTest, EnablingTurnsPageModeOnAndLaysThePagesOutRounded) {
  EXPECT_EQ(area->PageScrollableArea, pager);
  EXPECT_EQ(pager->CurrentItemIndex(), 0);
  // The product is rounded to two decimals, not the spacing: page 3 is 46.665 and so 46.67, where
  // adding up 15.56 would give 46.68.
  const float expected[] = {0, 15.56f, 31.11f, 46.67f, 62.22f};
  for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(pager->Items()[i]->localPosition().x, expected[i]) << i;
  EXPECT_EQ(pager->SensitivityMultiplier(123), 1);
}

TEST_F(ToolkitPageScrollableAreaTest, AMoveClampsToTheLastPageAndEndsWithThePageThenTheCallback) {
  bool called = false;
  pager->MoveToPos(10, 0.3f, [&] {
    called = true;
    events.push_back("callback");
  });
  // 30 frames are 0.5 s, enough for the 0.3 s move to finish.
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  EXPECT_NEAR(content->localPosition().x, -15.555f * 4, 1e-3);
  EXPECT_TRUE(called);
  EXPECT_EQ(pager->CurrentItemIndex(), 4);
  // Stops the test before the iterator arithmetic below could reach in front of the list's start.
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events[0], "scroll");
  const std::vector<std::string> tail(events.end() - 3, events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"page 4", "end", "callback"}));

  events.clear();
  // With no duration the content is in place at once, so no frame is stepped; -3 clamps to page 0.
  pager->MoveToPos(-3);
  EXPECT_EQ(content->localPosition().x, 0);
  EXPECT_TRUE(events.empty()) << "a jump raises nothing";
}

TEST_F(ToolkitPageScrollableAreaTest, DisablingStopsTheForwardingButLeavesPageModeOn) {
  item->OnDown.Invoke();
  item->OnRelease.Invoke();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  pager->SetEnabled(false);
  events.clear();
  item->OnDown.Invoke();
  area->SetOffset(20);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(area->PageScrollableArea, pager);
}

}  // namespace
