#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/scenes/AbstractSceneUiController.h"
#include "content/crosspromo/CrosspromoIconButtons.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/menu/MainMenuCharacter.h"
#include "game/menu/MainMenuPlayButton.h"
#include "game/menu/MainMenuSceneController.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace menu_test {
namespace {

using MainMenu::MainMenuCharacter;
using MainMenu::MainMenuPlayButton;
using MainMenu::MainMenuSceneController;

class MainMenuSceneTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    Open(LevelId::MainMenu);
    controller = Find<MainMenuSceneController>();
    play = Find<MainMenuPlayButton>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(play, nullptr);
  }
  MainMenuSceneController* controller = nullptr;
  MainMenuPlayButton* play = nullptr;
};

// Each character: "Walk" turns on at its delay, and x arrives at the end at 5 units a second.
TEST_F(MainMenuSceneTest, EveryCharacterWalksToItsEndAtFiveUnitsASecondAfterItsDelay) {
  ASSERT_EQ(controller->_characters.size(), 5u);
  struct Track {
    MainMenuCharacter* c;
    float startX;
    int walkFrame = -1, arriveFrame = -1;
  };
  std::vector<Track> tracks;
  for (MainMenuCharacter* c : controller->_characters) {
    ASSERT_NE(c->_animator, nullptr);
    EXPECT_FALSE(c->_animator->GetBool(MainMenuCharacter::kWalkParameter));
    tracks.push_back({c, c->transform()->localPosition().x});
  }
  // Different delays and distances, so each arrival says something of its own.
  EXPECT_NE(tracks[0].c->_delay, tracks[4].c->_delay);
  for (Track& t : tracks) t.c->MoveOut();
  for (int f = 1; f <= 600; ++f) {
    Frame();
    for (Track& t : tracks) {
      if (t.walkFrame < 0 && t.c->_animator->GetBool(MainMenuCharacter::kWalkParameter)) t.walkFrame = f;
      if (t.arriveFrame < 0 && std::abs(t.c->transform()->localPosition().x - t.c->_endPos) < 1e-4f) t.arriveFrame = f;
    }
  }
  for (const Track& t : tracks) {
    SCOPED_TRACE(t.c->gameObject()->name());
    const float distance = std::abs(t.c->_endPos - t.startX);
    EXPECT_GT(distance, 3.0f);
    // A tween made now moves from the next frame on.
    EXPECT_NEAR(t.walkFrame, FramesOf(t.c->_delay) + 1, 1);
    EXPECT_NEAR(t.arriveFrame, FramesOf(t.c->_delay + distance / MainMenuCharacter::kWalkSpeed) + 1, 1);
  }
}

TEST_F(MainMenuSceneTest, WalksEndPastTheNearerSideOfTheView) {
  const float half = engine::Camera::Main()->HalfWidth();
  for (MainMenuCharacter* c : controller->_characters) {
    const float x = c->transform()->localPosition().x;
    EXPECT_GT(std::abs(c->_endPos), half) << c->gameObject()->name();
    EXPECT_TRUE(x < 0 ? c->_endPos < 0 : c->_endPos > 0) << c->gameObject()->name();
  }
}

// Play walks everyone out and asks for the choice, behind the load screen, a second later; a
// second press within that second starts the walks afresh but leads to one switch.
TEST_F(MainMenuSceneTest, PlayOpensTheChoiceOnceASecondLaterHoweverOftenItIsPressed) {
  Tap(play->transform());
  const int pressed = frame - 1;  // the click lands on the release frame
  for (MainMenuCharacter* c : controller->_characters) EXPECT_TRUE(engine::tween::IsTweening(c->transform()));
  Seconds(0.5);
  Tap(play->transform());
  Seconds(3);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NEAR(requests[0] - pressed, FramesOf(MainMenuSceneController::kNextLevelDelay), 2);
  EXPECT_EQ(Started(), std::vector<LevelId>{LevelId::SelectCharacter});
  EXPECT_EQ(levels->CurrentLevel(), LevelId::SelectCharacter);
}

TEST_F(MainMenuSceneTest, NothingSwitchesBeforeTheSecondIsOver) {
  controller->PressPlayButton();
  Frames(FramesOf(MainMenuSceneController::kNextLevelDelay) - 2);
  EXPECT_TRUE(requests.empty());
  Frames(4);
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(MainMenuSceneTest, TheBackKeyAsksWhetherToCloseTheAppAndStaysInTheMenu) {
  PressBack();
  Seconds(1);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(levels->CurrentLevel(), LevelId::MainMenu);
}

TEST_F(MainMenuSceneTest, ThePlayButtonTellsTheHintsWhenAPopupOpens) {
  int actions = 0;
  play->OnTutorAction.Add([&] { ++actions; });
  EXPECT_TRUE(play->IsAvailable());
  EXPECT_EQ(play->TutorialTarget(), play->transform());
  popups->OnPopupShow.Invoke(PopupId::Settings);
  EXPECT_EQ(actions, 1);
}

// The gift card stands in the sun's corner, handed to the scene's UI controller, and stays hidden
// with the sun up while the icon is not available (no cross-promotion here), however often the
// scene asks.
TEST_F(MainMenuSceneTest, TheGiftCardWaitsHiddenInTheSunsCornerWhileTheIconIsNotAvailable) {
  auto* ui = Find<BaseSceneUIController>();
  ASSERT_NE(ui, nullptr);
  auto* icon = dynamic_cast<ZLK::Crosspromo::Icon::SmallIconButton*>(ui->_crosspromoIcon);
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->_replacedObject, nullptr);
  EXPECT_EQ(icon->_replacedObject->name(), "Sun");
  EXPECT_EQ(icon->_iconType, ZLK::Crosspromo::Icon::CrosspromoIconType::Small);
  controller->ShowAds();
  Seconds(2);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  EXPECT_TRUE(icon->_replacedObject->activeInHierarchy());
  const engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint(icon->transform()->position());
  EXPECT_LT(at.x, engine::Screen::width() / 2.0f);
  EXPECT_GT(at.y, engine::Screen::height() / 2.0f);
}

}  // namespace
}  // namespace menu_test
