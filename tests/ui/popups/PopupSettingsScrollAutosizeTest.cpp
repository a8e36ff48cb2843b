/*
 * Checks that a settings popup sizes its scroll area from a list of labels. The list's layout
 * yields a height, which the popup turns into the content length, while two border transforms give
 * the visible length. The test requests a rebuild, steps the world and only then reads the
 * lengths, first with the popup enabled and then with it disabled.
 */
#include "ui/popups/PopupSettingsScrollAutosize.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIScrollableArea.h"
#include "ui/layout/VerticalListFormater.h"

namespace {

constexpr double kDt = 1.0 / 60;

TEST(PopupSettingsScrollAutosize, TheScrollTakesTheListsHeightPlusOneEveryTimeTheListIsLaidOut) {
  engine::World world;
  engine::GameObject* go = world.CreateGameObject("popup");
  // Kept inactive while the references are filled in, so the popup does not become active before
  // its list, borders and scroll area are set.
  go->SetActive(false);
  auto* popup = go->AddComponent<UI::Popups::PopupSettingsScrollAutosize>();
  auto* list =
      world.CreateGameObject("list", go->transform())->AddComponent<Common::Formating::Text::VerticalListFormater>();
  list->_offset = 0.25f;
  for (const char* text : {"Music", "Sounds", "Voices"}) {
    auto* label = world.CreateGameObject(text, list->transform())->AddComponent<engine::TextLabel>();
    label->SetText(text);
    list->_list.push_back(label);
  }
  engine::GameObject* upper = world.CreateGameObject("upper", go->transform());
  upper->transform()->SetLocalPosition({0, 4, 0});
  engine::GameObject* lower = world.CreateGameObject("lower", go->transform());
  lower->transform()->SetLocalPosition({0, -2.5f, 0});
  popup->_scrollableArea = go->AddComponent<engine::UIScrollableArea>();
  popup->_listFormater = list;
  popup->_upperScrollBorder = upper->transform();
  popup->_lowerScrollBorder = lower->transform();
  go->SetActive(true);
  world.Step(kDt);
  world.Step(kDt);
  // The height is negative because the list grows downwards; 0.75 is three rows times the 0.25
  // offset, so the labels must add to it.
  ASSERT_LT(list->Height(), -0.75f);
  EXPECT_NEAR(popup->_scrollableArea->contentLength(), -list->Height() + 1, 1e-5);
  // The distance between the borders: 4 - (-2.5) = 6.5.
  EXPECT_NEAR(popup->_scrollableArea->visibleAreaLength(), 6.5f, 1e-5);

  // A longer list, laid out again: the scroll follows; while disabled it does not listen.
  list->_list[0]->SetText("Music\nand more music");
  list->StartRebuild();
  world.Step(kDt);
  const float longer = -list->Height() + 1;
  EXPECT_NEAR(popup->_scrollableArea->contentLength(), longer, 1e-5);
  popup->SetEnabled(false);
  list->_list[0]->SetText("Music");
  list->StartRebuild();
  world.Step(kDt);
  EXPECT_NEAR(popup->_scrollableArea->contentLength(), longer, 1e-5);
}

}  // namespace
