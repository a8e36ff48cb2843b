// The idle tap hints of the menu and the character choice: a pulsing hand on the button a waiting
// toddler should press, one at a time, gone as soon as she presses it.
#include <gtest/gtest.h>

#include "game/ambient/AmbientAnimations.h"
#include "game/menu/MainMenuPlayButton.h"
#include "game/menu/SelectCharacterColoringButton.h"
#include "game/menu/SelectCharacterSceneController.h"
#include "game/tutorial/ITutorialObject.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialObjects.h"
#include "game/tutorial/Tutors.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace menu_test {
namespace {

using Common::Tutorial::AbstractTutorialObject;
using Common::Tutorial::TapTutor;
using Common::Tutorial::TutorialController;

struct HintedScene {
  LevelId level;
  size_t hints;  // tap hints the scene registers
};

class MenuHints : public MenuSceneFixture {
 protected:
  // The button the first hint points at: Play, or the choice's first character.
  engine::Transform* FirstButton(LevelId level) const {
    if (level == LevelId::MainMenu) return Find<MainMenu::MainMenuPlayButton>()->transform();
    return Find<SelectCharacterSceneController>()->_buttons.front();
  }
};

TEST_F(MenuHints, AHandPulsesOnTheButtonToPressAfterSevenIdleSecondsAndThePressTakesItAway) {
  for (const HintedScene& s : {HintedScene{LevelId::MainMenu, 1}, HintedScene{LevelId::SelectCharacter, 5}}) {
    SCOPED_TRACE(LevelName(s.level));
    Open(s.level);
    auto* hints = Find<TutorialController>();
    ASSERT_NE(hints, nullptr);
    ASSERT_EQ(hints->TutorialObjects().size(), s.hints);
    TapTutor* hand = hints->GetTapTutor();
    ASSERT_NE(hand, nullptr);
    engine::Transform* button = FirstButton(s.level);

    Seconds(6.9);
    EXPECT_EQ(hints->CurrentTutorialObject(), nullptr) << "not before seven seconds";
    EXPECT_FLOAT_EQ(hand->VisualAlpha(), 0);
    Seconds(0.2);
    AbstractTutorialObject* shown = hints->CurrentTutorialObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->TutorialObject()->TutorialTarget(), button) << "the first button's, one at a time";
    Seconds(1);
    EXPECT_FLOAT_EQ(hand->VisualAlpha(), 1) << "it stays while it pulses";
    EXPECT_NEAR(hand->transform()->position().x, button->position().x, 1e-4);
    EXPECT_NEAR(hand->transform()->position().y, button->position().y, 1e-4);
    for (AbstractTutorialObject* other : hints->TutorialObjects()) EXPECT_EQ(other->IsShowed(), other == shown);

    // The hand lies over the button and takes no touch: the press reaches the button.
    Tap(button);
    EXPECT_EQ(hints->CurrentTutorialObject(), nullptr);
    for (AbstractTutorialObject* hint : hints->TutorialObjects()) EXPECT_LT(hint->Timer(), 0.1f) << "counts restart";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(hand->VisualAlpha(), 0);
    Seconds(0.8);
    EXPECT_FALSE(Started().empty()) << "the press did its own work too";
  }
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

// The menu's sky lives: the sun's rays turn a full turn in 15 s, each cloud drifts its own way.
TEST_F(MenuHints, TheMenusSunRaysTurnAndItsCloudsDrift) {
  Open(LevelId::MainMenu);
  auto* sun = Find<SunAnimation>();
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(sun->_rays, nullptr);
  EXPECT_NE(sun->_rays, sun->transform()) << "the disc stays, the rays turn";
  auto clouds = engine::World::Get().FindObjectsOfType<SkyMoveAnimation>();
  ASSERT_EQ(clouds.size(), 4u);
  std::vector<float> from;
  for (auto* c : clouds) from.push_back(c->_cloud->localPosition().x);
  Seconds(3.75);
  EXPECT_NEAR(sun->_rays->localEulerAngles().z, 90, 1.5);
  for (size_t i = 0; i < clouds.size(); ++i) {
    const float moved = clouds[i]->_cloud->localPosition().x - from[i];
    EXPECT_NEAR(moved, clouds[i]->_offset * 3.75f / clouds[i]->_movetime, 0.02f) << clouds[i]->gameObject()->name();
  }
}

}  // namespace
}  // namespace menu_test
