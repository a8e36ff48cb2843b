// The colouring scene's idle hint in the real scene: the hand traces the current part's outline,
// closed, at one screen speed whatever the zoom, with the voices of the draw mode; a touch hides
// it and restarts the wait; no part outline or no zoom gives no hint.
#include <gtest/gtest.h>

#include "app/scenes/SceneCameras.h"
#include "engine/core/World.h"
#include "engine/tween/CatmullRomPath.h"
#include "game/tutorial/SceneHints.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialObjects.h"
#include "support/LogCapture.h"
#include "tests/game/coloring/ColoringSceneFixture.h"

namespace coloring_test {
namespace {

using Common::Tutorial::ColoringSwypeTutor;
using Common::Tutorial::ColoringTutorial;
using Common::Tutorial::TutorialController;

class ColoringHint : public ColoringSceneFixture {
 protected:
  void Find() {
    hint = controller->gameObject()->GetComponent<ColoringTutorial>();
    ASSERT_NE(hint, nullptr);
    for (auto* c : engine::World::Get().FindObjectsOfType<TutorialController>()) tutorials = c;
    ASSERT_NE(tutorials, nullptr);
    hand = dynamic_cast<ColoringSwypeTutor*>(tutorials->GetSwypeTutor());
    ASSERT_NE(hand, nullptr);
  }
  std::vector<std::string> HintVoices() const {
    std::vector<std::string> out;
    for (size_t i = from_; i < log.size(); ++i)
      if (const std::string& line = log[i]; true)
        if (auto at = line.find("hint voice '"); at != std::string::npos)
          out.push_back(line.substr(at + 12, line.size() - at - 13));
    return out;
  }
  engine::Camera* MainCamera() const {
    auto* cameras = controller->gameObject()->GetComponent<SceneCameras>();
    return cameras ? cameras->MainCamera()->ToolkitCamera() : nullptr;
  }

  test_support::LogCapture log;
  size_t from_ = 0;
  ColoringTutorial* hint = nullptr;
  TutorialController* tutorials = nullptr;
  ColoringSwypeTutor* hand = nullptr;
};

TEST_F(ColoringHint, TheVoicesFollowTheDrawMode) {
  struct Case {
    DrawMode mode;
    std::vector<std::string> keys;
  };
  const Case cases[] = {{DrawMode::Character, {"v_Coloring.Tutorial_1", "v_Coloring.Tutorial_2"}},
                        {DrawMode::Item, {"v_Coloring.Tutorial_2"}}};
  for (const Case& c : cases) {
    from_ = log.size();
    OpenContent(c.mode, CharacterID::Gobbi);
    Find();
    EXPECT_EQ(hint->_voiceSettings.Voices(), c.keys);
    ASSERT_GT(FramesUntil([&] { return hint->IsShowed(); }, 60 * 9), 0);
    Seconds(10.2);
    const auto voices = HintVoices();
    ASSERT_EQ(voices.size(), 2u) << log.Text();
    if (c.keys.size() == 2) EXPECT_NE(voices[0], voices[1]);
    else EXPECT_EQ(voices, (std::vector<std::string>{c.keys[0], c.keys[0]}));
    TearDown();
    SetUp();
  }
}

// The hand starts on the part's first outline point, goes round the closed loop at 15.5 / zoom
// units a second (the camera is zoomed on the part) and is back on the first point when the loop
// is done, drawn at 1 / zoom so it keeps its size on screen.
TEST_F(ColoringHint, TheHandTracesTheCurrentPartsClosedOutlineAtOneScreenSpeed) {
  OpenContent(DrawMode::Character, CharacterID::Gobbi);
  Find();
  ASSERT_GT(FramesUntil([&] { return hint->IsShowed(); }, 60 * 9), 0);
  const float zoom = MainCamera()->zoomFactor;
  EXPECT_GT(zoom, 1.2f) << "the camera is on the part";
  std::vector<engine::Vec3> loop;
  for (auto* p : controller->CurrentPainting()->TutorialPoints()) loop.push_back(p->position());
  ASSERT_GE(loop.size(), 2u);
  loop.push_back(loop.front());
  const float travel = engine::tween::CatmullRomPath(loop).Length() / (15.5f / zoom);
  EXPECT_NEAR(hand->TravelTime(loop), travel, 1e-4);
  EXPECT_NEAR(hand->transform()->localScale().x, 1 / zoom, 1e-5);
  EXPECT_LT(engine::Vec3::Distance(hand->transform()->position(), loop.front()), 0.01f);
  Seconds(0.6 + travel / 2);
  EXPECT_GT(engine::Vec3::Distance(hand->transform()->position(), loop.front()), 0.3f);
  Seconds(travel / 2 + 2.0 / 60);
  EXPECT_LT(engine::Vec3::Distance(hand->transform()->position(), loop.front()), 0.02f);
  EXPECT_NEAR(hand->VisualAlpha(), 1, 0.2);
  // Then the fade, the pauses and the next run from the first point.
  Seconds(0.2 + 0.6 + hint->_repeatDelayTime);
  EXPECT_LT(engine::Vec3::Distance(hand->transform()->position(), loop.front()), 0.02f);
  EXPECT_LT(hand->VisualAlpha(), 0.5f);
}

TEST_F(ColoringHint, ATouchHidesTheHintAndTheNextWaitsTheWholeDelay) {
  OpenContent(DrawMode::Character, CharacterID::Gobbi);
  Find();
  ASSERT_GT(FramesUntil([&] { return hint->IsShowed(); }, 60 * 9), 0);
  const size_t points = controller->CurrentPainting()->TutorialPoints().size();
  engine::Input::PointerDown(0, {5, 5});
  Frame();
  engine::Input::PointerUp(0, {5, 5});
  Frame();
  EXPECT_FALSE(hint->IsShowed());
  EXPECT_EQ(tutorials->CurrentTutorialObject(), nullptr);
  EXPECT_EQ(FramesUntil([&] { return hint->IsShowed(); }, 60 * 7 - 5), -1);
  ASSERT_GT(FramesUntil([&] { return hint->IsShowed(); }, 30), 0);
  // The loop is a copy: showing it again never lengthens the part's own list.
  EXPECT_EQ(controller->CurrentPainting()->TutorialPoints().size(), points);
  EXPECT_EQ(hint->_path.size(), points + 1);
}

// Without outline points, or with the camera's zoom at 0, there is nothing to trace: no hint.
TEST_F(ColoringHint, NoOutlineOrNoZoomGivesNoHint) {
  Open(DrawMode::Character);  // the test parts have no outline points
  Find();
  Seconds(12);
  EXPECT_FALSE(hint->IsShowed());
  EXPECT_TRUE(HintVoices().empty());
  TearDown();
  SetUp();
  OpenContent(DrawMode::Item, CharacterID::Gobbi);
  Find();
  ASSERT_GT(FramesUntil([&] { return controller->CurrentPainting() != nullptr; }, 300), 0);
  MainCamera()->zoomFactor = 0;
  // The painting camera may set its zoom again: hold it at 0.
  for (int i = 0; i < 60 * 12; ++i) {
    MainCamera()->zoomFactor = 0;
    Frame();
  }
  EXPECT_FALSE(hint->IsShowed());
  EXPECT_GT(hint->Timer(), hint->_showDelayTime);
}

// Once the hub shows, an idle child sees the pulsing hand on an item (the first registered), drawn
// for the camera that sees the hub.
TEST_F(ColoringHint, AHubItemGetsTheTapHandAfterTheIdleDelay) {
  OpenContent(DrawMode::Character, CharacterID::Gobbi);
  Find();
  for (auto* part : Parts()) {
    ASSERT_GT(FramesUntilCurrent(part), 0);
    FinishCurrentPart();
  }
  ASSERT_GT(FramesUntil([&] { return controller->Hub() && controller->Hub()->gameObject()->activeSelf(); }, 900), 0);
  auto buttons = controller->Hub()->gameObject()->GetComponentsInChildren<ColoringHubItemButton>();
  ASSERT_FALSE(buttons.empty());
  // Parts finished by hand, not by touches: the last touch is the one that hides the tracing hand.
  tutorials->RightAction();
  EXPECT_EQ(FramesUntil([&] { return tutorials->CurrentTutorialObject() != nullptr; }, 60 * 6), -1);
  ASSERT_GT(FramesUntil([&] { return tutorials->CurrentTutorialObject() != nullptr; }, 60 * 3), 0);
  ColoringHubItemButton* hinted = nullptr;
  for (auto* b : buttons)
    if (b->gameObject()->GetComponent<Common::Tutorial::TapTutorialObject>() == tutorials->CurrentTutorialObject())
      hinted = b;
  ASSERT_NE(hinted, nullptr) << "the hint shown is a hub item's";
  EXPECT_FALSE(hint->IsShowed());
  Seconds(0.5);
  auto* tap = tutorials->GetTapTutor();
  const engine::Vec3 at = hinted->transform()->position();
  EXPECT_NEAR(tap->transform()->position().x, at.x, 1e-4);
  EXPECT_NEAR(tap->transform()->position().y, at.y, 1e-4);
  EXPECT_NEAR(tap->VisualAlpha(), 1, 1e-4);
  EXPECT_EQ(tap->gameObject()->layer(), hinted->gameObject()->layer());
}

}  // namespace
}  // namespace coloring_test
