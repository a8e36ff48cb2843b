/*
 * Moves a hand-built list of pages through income, show and outcome positions and checks when the
 * end event fires and when the next button grows in. Build wires the list, its pages and their
 * buttons, and the tests then page on by a button click or by calling the list directly. Time
 * passes only through world.Step, so each result depends on the number of frames stepped and not
 * on the wall clock.
 */
#include "ui/pages/PagesList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/sprites/PulseObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "tests/support/LogCapture.h"
#include "ui/pages/NextPageButton.h"
#include "ui/pages/Page.h"

using UI::PagesList::NextPageButton;
using UI::PagesList::Page;
using UI::PagesList::PagesList;

namespace {

constexpr double kDt = 1.0 / 60;
const engine::Vec3 kIncome{10, 0, 0}, kShow{0, 0, 0}, kOutcome{-10, 0, 0};

class PagesListTest : public ::testing::Test {
 protected:
  // Pages 1 and 2 carry a next button with its pulse; the last has none.
  void Build(int count) {
    // Positions, listener and pages are all in place before the Step at the end of Build, after
    // which the tests expect page 1 to be at its show position.
    list = world.CreateGameObject("list")->AddComponent<PagesList>();
    list->_incomePosition = kIncome;
    list->_showPosition = kShow;
    list->_outcomePosition = kOutcome;
    list->OnListEnd.Add([this] { ++ends; });
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = world.CreateGameObject("page" + std::to_string(i + 1), list->transform());
      go->transform()->SetLocalPosition(kIncome);
      auto* page = go->AddComponent<Page>();
      if (i + 1 < count) {
        engine::GameObject* b = world.CreateGameObject("next", go->transform());
        b->AddComponent<engine::BoxCollider>();
        auto* button = b->AddComponent<NextPageButton>();
        button->_pagesList = list;
        auto* pulse = b->AddComponent<Common::PulseObject>();
        pulse->_autoStart = false;
        page->_nextPageButton = button;
        page->_pulseObject = pulse;
      }
      list->_pages.push_back(page);
    }
    world.Step(kDt);
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so 0.9 s gives 54 steps even if the product lands
    // just under 54.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(kDt);
  }
  static engine::Vec3 At(Page* p) { return p->transform()->localPosition(); }

  engine::World world;
  PagesList* list = nullptr;
  int ends = 0;
};

TEST_F(PagesListTest, ThreePagesInTurnEndTheListOnceWhenTheLastHasArrived) {
  test_support::LogCapture log;
  Build(3);
  Page* p1 = list->_pages[0];
  Page* p2 = list->_pages[1];
  Page* p3 = list->_pages[2];
  EXPECT_EQ(list->CurrentPage(), p1);
  EXPECT_EQ(At(p1), kShow) << "the first page is there at once";

  p1->_nextPageButton->SimulateClick();
  EXPECT_FALSE(p1->_nextPageButton->gameObject()->GetComponent<engine::BoxCollider>()->enabled())
      << "pressed once only";
  // No frame has run since the click, so page 2 has not moved yet.
  EXPECT_EQ(At(p2), kIncome);
  Seconds(0.9);
  EXPECT_EQ(At(p2), kShow);
  EXPECT_EQ(At(p1), kOutcome);
  EXPECT_FALSE(p1->gameObject()->activeSelf());
  EXPECT_EQ(ends, 0);

  p2->_nextPageButton->SimulateClick();
  Seconds(0.9);
  EXPECT_EQ(list->CurrentPage(), p3);
  EXPECT_EQ(At(p3), kShow);
  EXPECT_FALSE(p2->gameObject()->activeSelf());
  EXPECT_TRUE(p3->gameObject()->activeSelf());
  EXPECT_EQ(ends, 1);
  const auto& lines = log.Lines();
  // Only the presence of the two lines is checked, not their order.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "_pagesQueue.Count: 1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "_pagesQueue.Count: 0"), lines.end());
}

TEST_F(PagesListTest, NextWithNothingLeftChangesNothing) {
  Build(2);
  list->GoToNextPage();
  Seconds(0.9);
  ASSERT_EQ(ends, 1);
  // The capture starts after the list has ended, so the text found below can only come from the
  // second call.
  test_support::LogCapture log;
  list->GoToNextPage();
  Seconds(0.9);
  EXPECT_EQ(list->CurrentPage(), list->_pages[1]);
  EXPECT_EQ(At(list->_pages[1]), kShow);
  EXPECT_TRUE(list->_pages[1]->gameObject()->activeSelf());
  EXPECT_EQ(ends, 1);
  EXPECT_NE(log.Text().find("no next page"), std::string::npos);
}

TEST_F(PagesListTest, TheNextButtonGrowsInThreeSecondsAfterItsPageArrivedThenPulses) {
  Build(2);
  engine::Transform* button = list->_pages[0]->_nextPageButton->transform();
  EXPECT_EQ(button->localScale(), (engine::Vec3{0, 0, 0}));
  Seconds(2.9);
  EXPECT_EQ(button->localScale(), (engine::Vec3{0, 0, 0}));
  // The checks fall 2.9, 3.2, 3.6 and 3.9 s after Build: still zero, growing, whole, then swollen
  // by the pulse.
  Seconds(0.3);
  EXPECT_GT(button->localScale().x, 0) << "growing";
  Seconds(0.4);  // 3.6 s after the page arrived the button is whole and starts breathing
  Seconds(0.3);
  EXPECT_GT(button->localScale().x, 1) << "the pulse swells it";

  // The last page has no button, so nothing grows or pulses there.
  list->GoToNextPage();
  // Five seconds is longer than the first button needed to grow and start pulsing, so a stray
  // animation on the last page would have begun by now.
  Seconds(5);
  EXPECT_EQ(list->_pages[1]->_nextPageButton, nullptr);
  EXPECT_EQ(list->_pages[1]->transform()->localScale(), (engine::Vec3{1, 1, 1}));
}

}  // namespace
