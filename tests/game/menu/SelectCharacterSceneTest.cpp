#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/particles/ParticleSystem.h"
#include "game/content/ContentTemplates.h"
#include "game/menu/SelectCharacterColoringButton.h"
#include "game/menu/SelectCharacterSceneController.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace menu_test {
namespace {

using Controller = SelectCharacterSceneController;

bool IsStartVoice(const std::string& key) {
  return std::find_if(Controller::START_VOICES.begin(), Controller::START_VOICES.end(),
                      [&](const char* v) { return key == v; }) != Controller::START_VOICES.end();
}

class SelectCharacterSceneTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    // The interaction scene stand-in carries the next-character button the choice's buttons share.
    world.RegisterScene(LevelName(LevelId::CharacterInteraction), [] {
      engine::GameObject* root = engine::CreateGameObject("Scene");
      root->AddComponent<engine::di::SceneContext>()->installers.push_back(CommonPopupInstaller::Install);
      game::content::BuildNextCharacterButton(CharacterID::Gobbi, root->transform());
    });
    MenuSceneFixture::SetUp();
    Open(LevelId::SelectCharacter);
    controller = Find<Controller>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->_buttons.size(), 5u);
  }

  SelectCharacterColoringButton* Button(CharacterID id) const {
    for (auto* b : engine::World::Get().FindObjectsOfType<SelectCharacterColoringButton>())
      if (b->_character == id) return b;
    return nullptr;
  }
  // The button's size over its size at rest.
  float Grown(size_t i) const { return controller->_buttons[i]->localScale().x / rest_.at(i); }
  void NoteRestSizes() {
    for (size_t i = 0; i < controller->_buttons.size(); ++i) rest_[i] = controller->_buttons[i]->localScale().x;
  }
  // Frame at which button `i` first grows past its rest size, from now; nothing within `limit`.
  std::optional<int> FramesUntilGrowing(size_t i, int limit) {
    for (int f = 1; f <= limit; ++f) {
      Frame();
      if (Grown(i) > 1.001f) return f;
    }
    return std::nullopt;
  }
  int StartVoices() const {
    return static_cast<int>(std::count_if(VoiceLog().begin(), VoiceLog().end(), IsStartVoice));
  }

  Controller* controller = nullptr;
  std::map<size_t, float> rest_;
};

TEST_F(SelectCharacterSceneTest, TheSceneGreetsWithOneOfItsStartVoicesAndEveryButtonCarriesItsName) {
  ASSERT_FALSE(VoiceLog().empty());
  EXPECT_TRUE(IsStartVoice(VoiceLog().front())) << VoiceLog().front();
  for (CharacterID id : game::content::kCharacters) {
    SelectCharacterColoringButton* b = Button(id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->_appearVoice, game::content::CharacterNameVoice(id));
  }
}

// After 5 s the buttons grow to 1.15 and back in 0.4 s, one 0.2 s after another in their order;
// the next wave starts 5 s after the last button's step.
TEST_F(SelectCharacterSceneTest, TheButtonsPulseInAWaveEveryFiveSeconds) {
  NoteRestSizes();
  controller->StartPulse();
  const size_t n = controller->_buttons.size();
  std::vector<int> start(n, -1), back(n, -1), secondWave(n, -1);
  std::vector<float> peak(n, 0);
  const double waveLength = Controller::kPulseWait + n * Controller::kPulseStep;
  for (int f = 1; f <= FramesOf(2 * waveLength) + 30; ++f) {
    Frame();
    for (size_t i = 0; i < n; ++i) {
      const float g = Grown(i);
      const bool growing = g > 1.001f;
      if (start[i] < 0 && growing) start[i] = f;
      if (start[i] > 0 && back[i] < 0 && !growing && f > start[i]) back[i] = f;
      if (back[i] > 0 && secondWave[i] < 0 && growing) secondWave[i] = f;
      if (secondWave[i] < 0) peak[i] = std::max(peak[i], g);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE("button " + std::to_string(i));
    const double at = Controller::kPulseWait + i * Controller::kPulseStep;
    EXPECT_NEAR(start[i], FramesOf(at), 2);
    EXPECT_NEAR(back[i] - start[i], FramesOf(2 * Controller::kPulseHalfTime), 2);
    EXPECT_NEAR(peak[i], Controller::kPulseScale, 0.01f);
    EXPECT_NEAR(secondWave[i] - start[i], FramesOf(waveLength), 2);
  }
}

// A character opens Coloring 1.2 s after the press, with input held meanwhile, its effect
// playing under the button, and the session set to colour that character.
TEST_F(SelectCharacterSceneTest, ACharacterOpensColoringAfterItsPauseWithInputHeldMeanwhile) {
  session->Data().DrawMode = DrawMode::Item;
  SelectCharacterColoringButton* reeva = Button(CharacterID::Reeva);
  SelectCharacterColoringButton* gobbi = Button(CharacterID::Gobbi);
  ASSERT_NE(reeva, nullptr);
  ASSERT_NE(reeva->_particleSystem, nullptr);
  Tap(reeva->transform());
  const int pressed = frame - 1;
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  EXPECT_TRUE(reeva->IsWaiting());
  EXPECT_EQ(reeva->_particleSystem->transform()->parent(), reeva->transform());
  const engine::Vec3 local = reeva->_particleSystem->transform()->localPosition();
  EXPECT_FLOAT_EQ(local.z, 0.1f);
  EXPECT_FLOAT_EQ(local.x, 0);
  EXPECT_TRUE(reeva->_particleSystem->IsPlaying());
  // Held input: another character and the back key do nothing.
  Tap(gobbi->transform());
  PressBack();
  Frames(FramesOf(SelectCharacterColoringButton::kTranslationDelay) - (frame - pressed) - 2);
  EXPECT_TRUE(starts.empty());
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  Frames(4);
  ASSERT_EQ(Started(), std::vector<LevelId>{LevelId::Coloring});
  EXPECT_NEAR(starts[0].frame - pressed, FramesOf(SelectCharacterColoringButton::kTranslationDelay), 2);
  EXPECT_EQ(session->Data().CharacterId, CharacterID::Reeva);
  EXPECT_EQ(session->Data().DrawMode, DrawMode::Character);
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
}

TEST_F(SelectCharacterSceneTest, AButtonGoneBeforeItsSwitchLetsTheInputGoAndSwitchesNothing) {
  SelectCharacterColoringButton* vorlo = Button(CharacterID::Vorlo);
  Tap(vorlo->transform());
  ASSERT_FALSE(InputBlockManager::IsInputEnabled());
  Seconds(0.5);
  engine::Destroy(vorlo->gameObject());
  Frame();
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  Seconds(2);
  EXPECT_TRUE(starts.empty());
}

// Elsewhere, as the interaction scene's next-character button, the same button switches at once.
TEST_F(SelectCharacterSceneTest, OutsideTheChoiceTheButtonOpensColoringAtOnce) {
  levels->StartLoadLevel(LevelId::CharacterInteraction, false);
  Frames(3);
  starts.clear();
  SelectCharacterColoringButton* next = Find<SelectCharacterColoringButton>();
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(next->_character, CharacterID::Gobbi);
  next->SimulateClick();
  EXPECT_EQ(Started(), std::vector<LevelId>{LevelId::Coloring});
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_EQ(session->Data().CharacterId, CharacterID::Gobbi);
}

// Closing the push or rate question greets again and starts the pulse over; other popups do not.
TEST_F(SelectCharacterSceneTest, APushOrRateQuestionClosingGreetsAgainAndRestartsThePulse) {
  const std::pair<PopupId, bool> cases[] = {{PopupId::Push, true},
                                            {PopupId::Rate, true},
                                            {PopupId::Settings, false},
                                            {PopupId::ExitConfirm, false},
                                            {PopupId::Language, false}};
  NoteRestSizes();
  for (const auto& [popup, restarts] : cases) {
    SCOPED_TRACE(PopupIdName(popup));
    controller->StartPulse();
    Seconds(2);
    // Past the first greeting, so a new one plays at once.
    Seconds(3);
    controller->StartPulse();
    Seconds(2);
    VoiceLog().clear();
    popups->OnPopupClose.Invoke(popup);
    const auto first = FramesUntilGrowing(0, FramesOf(6));
    ASSERT_TRUE(first.has_value());
    // The running pulse would grow the first button 3 s from now; a new one 5 s from now.
    EXPECT_NEAR(*first, FramesOf(restarts ? Controller::kPulseWait : Controller::kPulseWait - 2), 2);
    Seconds(3);
    EXPECT_EQ(StartVoices(), restarts ? 1 : 0);
  }
}

TEST_F(SelectCharacterSceneTest, TheBackKeyLeadsToTheMenuBehindTheLoadScreen) {
  PressBack();
  Seconds(1);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(Started(), std::vector<LevelId>{LevelId::MainMenu});
}

}  // namespace
}  // namespace menu_test
