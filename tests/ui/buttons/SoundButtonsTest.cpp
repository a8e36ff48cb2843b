/*
 * Presses the two sound buttons on a booted sound fixture and reads the outcome back from the
 * shared sounds object and the pictures' active flags. Each test boots first, builds its button on
 * a world object, injects it from the fixture's container and then calls the button's action
 * directly, with no pointer input involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/sound/SoundFixture.h"
#include "ui/buttons/PlaySFXButton.h"
#include "ui/buttons/SwitchSoundGroupButton.h"

using Common::Sounds::SoundGroup;
using sound_test::SoundFixture;

namespace {

class SoundButtonsTest : public SoundFixture {
 protected:
  // A switch button as a settings screen would hold it: two state pictures, made by the container.
  Common::Sounds::SwitchSoundGroupButton* MakeSwitch(std::vector<SoundGroup> groups) {
    engine::GameObject* go = world.CreateGameObject("switch");
    on = world.CreateGameObject("on", go->transform());
    off = world.CreateGameObject("off", go->transform());
    // Awake is held back until the fields are filled and the container has injected, so the button
    // wakes fully wired.
    world.BeginDeferAwake();
    auto* button = go->AddComponent<Common::Sounds::SwitchSoundGroupButton>();
    button->_groups = std::move(groups);
    button->_activatedSprite = {on};
    button->_deactivatedSprite = {off};
    container->Inject(button);
    world.EndDeferAwake();
    return button;
  }
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
};

TEST_F(SoundButtonsTest, SwitchButtonFlipsEachGroupAndShowsTheFirst) {
  Boot();
  // Voice starts off and Sfx on, so one press moves them in opposite directions, and the pictures
  // must follow Sfx, the first in the list.
  sounds->SetVoiceEnabled(false);
  auto* button = MakeSwitch({SoundGroup::Sfx, SoundGroup::Voice});
  EXPECT_TRUE(on->activeSelf());  // shown from creation
  EXPECT_FALSE(off->activeSelf());
  button->ButtonAction();
  EXPECT_FALSE(sounds->SoundsEnabled());
  EXPECT_TRUE(sounds->VoiceEnabled());  // each group flips its own state
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // It does not follow changes made elsewhere until pressed.
  sounds->SetSoundsEnabled(true);
  EXPECT_TRUE(off->activeSelf());
}

TEST_F(SoundButtonsTest, SwitchButtonWithoutGroupsDoesNothing) {
  Boot();
  auto* button = MakeSwitch({});
  // Both pictures are off beforehand, so a press that showed either one would be noticed.
  on->SetActive(false);
  off->SetActive(false);
  button->ButtonAction();
  EXPECT_FALSE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  for (SoundGroup g : {SoundGroup::Sfx, SoundGroup::Music, SoundGroup::Voice})
    EXPECT_TRUE(sounds->GetSoundGroupState(g));
}

TEST_F(SoundButtonsTest, ButtonsClickThenPlayTheirEffect) {
  Boot();
  engine::GameObject* go = world.CreateGameObject("sfx button");
  auto* button = go->AddComponent<Common::Sounds::PlaySFXButton>();
  button->_sfx = "sfx";
  container->Inject(button);
  Frame();
  button->Action();
  ASSERT_EQ(sounds->ActiveSounds().size(), 2u);
  EXPECT_EQ(sounds->ActiveSounds()[0]->SoundKey, "ui_click");  // the click is asked for first
  EXPECT_EQ(sounds->ActiveSounds()[1]->SoundKey, "sfx");
  EXPECT_EQ(sounds->ActiveSounds()[1]->SoundGroup, SoundGroup::Sfx);
  EXPECT_FALSE(sounds->ActiveSounds()[1]->KeepAcrossScenes);
  button->_touchSound = false;
  // Clears the two sounds of the first press, so the count of 1 below belongs to the second press
  // alone.
  sounds->StopAll();
  button->Action();
  ASSERT_EQ(sounds->ActiveSounds().size(), 1u);
  EXPECT_EQ(sounds->ActiveSounds()[0]->SoundKey, "sfx");
}

}  // namespace
