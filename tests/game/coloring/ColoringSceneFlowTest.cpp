// The colouring flow over hand-built templates, by stepping the clock: part after part with
// praise between, the win, then the hub (character) or the interaction scene (item), the trick
// part, the animator events and their timer fallbacks, the brush size and the back key.
#include <gtest/gtest.h>

#include "app/input/InputBlockManager.h"
#include "game/coloring/ColoringSceneUIController.h"
#include "game/painting/PaintingCameraController.h"
#include "tests/game/coloring/ColoringSceneFixture.h"
#include "ui/popups/ConfirmExitPopup.h"
#include "ui/popups/ExitQuestionButton.h"

namespace coloring_test {
namespace {

using Common::Scenes::GameState;
// 0.93 * 60 is 55.8, rounded up to a whole frame.
constexpr int kNextPartFrames = 56;  // 0.93 s
constexpr int kSecondFrames = 60;

// The helpers that return a frame use EXPECT, because a fatal assertion can only return from a
// void function. After a failure they still return the frame reached, and the test goes on.
class ColoringFlow : public ColoringSceneFixture {
 protected:
  // Finishes the current part and returns the frame its completion sound played.
  int CompleteCurrent() {
    // Counted before the finish, so the sound of an earlier part cannot satisfy the wait.
    const int before = Count("sfx s_Coloring.CompleteOnePart");
    FinishCurrentPart();
    EXPECT_GT(FramesUntil([&] { return Count("sfx s_Coloring.CompleteOnePart") > before; }, 30), 0);
    return FrameNow();
  }
  // Returns an absolute frame number, so the difference from another logged frame is a duration.
  int StartFrameOf(PaintingShapeController* part) {
    EXPECT_GT(FramesUntilCurrent(part), 0) << part->gameObject()->name() << " never started";
    return FrameNow();
  }
  static bool IsPraise(const std::string& key) { return key.rfind("v_Common.Possitive", 0) == 0; }
};

// Takes the whole character flow without an animator, so each pause measured here is a timer,
// checked within a couple of frames.
TEST_F(ColoringFlow, CharacterWithoutAnimatorGoesPartByPartThenWinsAndShowsTheHubOnTimers) {
  Open(DrawMode::Character);
  auto parts = Parts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(controller->CurrentGameState(), GameState::Gameplay);
  ASSERT_TRUE(controller->Hub());
  EXPECT_FALSE(controller->Hub()->gameObject()->activeSelf()) << "the hub waits, hidden, for the win";
  EXPECT_EQ(controller->Hub()->localPosition().y, -5);

  // Without an animator the start follows after 1 s, and the first part starts at once.
  ASSERT_GT(FramesUntil([&] { return FrameOf("sfx s_Coloring.StartColoring").has_value(); }), 0);
  const int start = *FrameOf("sfx s_Coloring.StartColoring");
  EXPECT_NEAR(start - *FrameOf("voice " + std::string(kCharacterName)), kSecondFrames, 2);
  // The helper steps one frame even if the part has started already, so a difference of 1 still
  // means that it started together with the sound.
  EXPECT_LE(StartFrameOf(parts[0]) - start, 1);
  EXPECT_EQ(Count("sfx s_Coloring.CompleteOnePart"), 0) << "no part sound before the first part";

  // A part that is not complete yet never lets the flow move on.
  controller->GoToNextColoring(false, true);
  controller->GoToNextColoring(false, true);
  EXPECT_EQ(controller->CurrentPainting(), parts[0]);

  int praiseAfterSecond = -1;
  // Round i finishes part i - 1 and waits for part i. The third part is finished after the loop,
  // because a win follows it and not another part.
  for (int i = 1; i < 3; ++i) {
    // Leaves room for a voice to end before the next one is asked for; the voice list checked at
    // the end depends on that.
    Seconds(3);
    const int done = CompleteCurrent();
    if (i == 2) praiseAfterSecond = done;
    // Read before the next part has started: the index has already moved on when the completion
    // sound plays.
    EXPECT_EQ(controller->PreviousPainting(), parts[static_cast<size_t>(i - 1)]);
    EXPECT_NEAR(StartFrameOf(parts[static_cast<size_t>(i)]) - done, kNextPartFrames, 2);
    EXPECT_EQ(parts[static_cast<size_t>(i - 1)]->PaintingMesh()->sortingOrder, 0) << "earlier parts rest below";
  }
  Seconds(3);
  const int last = CompleteCurrent();
  EXPECT_GT(FramesUntil([&] { return controller->CurrentGameState() == GameState::Win; }), 0);
  // The win comes after the same pause that otherwise separates two parts.
  EXPECT_NEAR(FrameNow() - last, kNextPartFrames, 2);
  EXPECT_EQ(Count("sfx s_Coloring.CompleteColoring"), 1);
  EXPECT_EQ(controller->CurrentPainting(), parts[2]) << "the last part never moves the index past the list";

  // The hub follows 1 s after the win, slides up, and then the miss button and a hub voice.
  const int win = FrameNow();
  ASSERT_GT(FramesUntil([&] { return controller->Hub()->gameObject()->activeSelf(); }), 0);
  EXPECT_NEAR(FrameNow() - win, kSecondFrames, 2);
  // 24 frames are enough for the slide from y = -5 to 0.
  Seconds(0.4);
  EXPECT_FLOAT_EQ(controller->Hub()->localPosition().y, 0);
  EXPECT_TRUE(controller->_hubWrongTapButton->activeSelf());
  // By now the character has been moved and scaled to its place beside the hub.
  EXPECT_NEAR(controller->_characterPivot->localPosition().y, ColoringSceneController::kHubCharacterY, 1e-4f);
  EXPECT_NEAR(controller->_characterPivot->localScale().x, ColoringSceneController::kHubCharacterScale, 1e-4f);

  // Voices: the name; the praise asked for when the first part begins is dropped under it; of
  // the praises asked for after parts one and two and after the win delay, the praise voices
  // speak every other one (the one after part two); then a hub voice.
  auto voices = Voices();
  ASSERT_EQ(voices.size(), 3u) << ::testing::PrintToString(voices);
  EXPECT_EQ(voices[0], kCharacterName);
  EXPECT_TRUE(IsPraise(voices[1])) << voices[1];
  // The praise is asked for in the very frame of the second part's completion sound.
  EXPECT_EQ(FrameOf("voice " + voices[1]), praiseAfterSecond);
  // Either start voice is accepted, since the choice between them is not fixed.
  EXPECT_TRUE(voices[2] == "v_Coloring.Hub.Start_1" || voices[2] == "v_Coloring.Hub.Start_2") << voices[2];
}

TEST_F(ColoringFlow, AnimatorEventsDriveTheStartTheTrickAndTheHub) {
  TemplateLayout layout;
  layout.trickPart = 1;
  // With clips of 0.5 s each event arrives after 30 frames, well apart from the 60 of the fallback
  // timers.
  layout.controllerJson = EventController(0.5f);
  Open(DrawMode::Character, layout);
  auto parts = Parts();
  ASSERT_EQ(parts.size(), 3u);

  ASSERT_GT(FramesUntil([&] { return FrameOf("sfx s_Coloring.StartColoring").has_value(); }), 0);
  const int greet = *FrameOf("sfx s_Coloring.StartColoring") - *FrameOf("voice " + std::string(kCharacterName));
  // A result near 60 here would mean that the event was missed and the timer took over.
  EXPECT_NEAR(greet, 30, 3) << "the greeting's event starts colouring, not the 1 s timer";
  StartFrameOf(parts[0]);
  CompleteCurrent();
  StartFrameOf(parts[1]);

  // The trick part: sound and rest at once, the trick 0.45 s later, and the next part 0.93 s
  // after the trick's event, without a second part sound.
  const int trickDone = CompleteCurrent();
  EXPECT_EQ(parts[1]->PaintingMesh()->sortingOrder, 0);
  EXPECT_EQ(controller->CurrentPainting(), parts[1]) << "the next part waits for the trick";
  const int next = StartFrameOf(parts[2]);
  // 27 frames (0.45 s) before the trick, 30 for its clip and 56 before the next part make 113; the
  // wider tolerance allows for rounding at each stage.
  EXPECT_NEAR(next - trickDone, 27 + 30 + kNextPartFrames, 4);
  // One sound each for the first two parts; the end of the trick adds none.
  EXPECT_EQ(Count("sfx s_Coloring.CompleteOnePart"), 2);

  CompleteCurrent();
  ASSERT_GT(FramesUntil([&] { return controller->CurrentGameState() == GameState::Win; }), 0);
  const int win = FrameNow();
  ASSERT_GT(FramesUntil([&] { return controller->Hub()->gameObject()->activeSelf(); }), 0);
  EXPECT_NEAR(FrameNow() - win, 30, 3) << "the happy clip's event shows the hub";
}

// The same chain as with an animator, but 60 frames of timer replace the clip: 27 + 60 + 56 = 143.
TEST_F(ColoringFlow, TrickWithoutAnimatorFallsBackToOneSecond) {
  TemplateLayout layout;
  layout.characterParts = 2;
  layout.trickPart = 0;
  Open(DrawMode::Character, layout);
  auto parts = Parts();
  StartFrameOf(parts[0]);
  const int done = CompleteCurrent();
  EXPECT_NEAR(StartFrameOf(parts[1]) - done, 27 + kSecondFrames + kNextPartFrames, 4);
}

// The item flow has no hub object at all, not a hidden one, and the win leads straight to a scene
// change.
TEST_F(ColoringFlow, ItemModeNeverShowsTheHubAndMovesOnToInteraction3_5sAfterTheWin) {
  TemplateLayout layout;
  layout.itemParts = 2;
  Open(DrawMode::Item, layout);
  EXPECT_EQ(controller->Hub(), nullptr);
  auto parts = Parts();
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_GT(FramesUntil([&] { return FrameOf("sfx s_Coloring.StartColoring").has_value(); }), 0);
  EXPECT_NEAR(*FrameOf("sfx s_Coloring.StartColoring") - *FrameOf("voice " + std::string(kItemName)), kSecondFrames, 2);
  // Each part has to become current before it is finished, as the helper acts on whichever part is
  // current.
  for (auto* part : parts) {
    StartFrameOf(part);
    CompleteCurrent();
  }
  ASSERT_GT(FramesUntil([&] { return controller->CurrentGameState() == GameState::Win; }), 0);
  const int win = FrameNow();
  ASSERT_GT(FramesUntil([&] { return InScene(LevelId::CharacterInteraction); }, 400), 0);
  // 3.5 s at 60 frames a second is 210; the limit of 400 above leaves ample room for the load.
  EXPECT_NEAR(FrameNow() - win, 210, 3);
}

struct BrushCase {
  DrawMode mode;
  // A value of -1 means unset and selects the default of the mode.
  float partScale;
  float expected;
};
class ColoringBrush : public ColoringSceneFixture, public ::testing::WithParamInterface<BrushCase> {};

TEST_P(ColoringBrush, PartScaleUnlessUnsetThenTheModeDefault) {
  const BrushCase c = GetParam();
  TemplateLayout layout;
  layout.characterParts = 1;
  layout.brushScales = {c.partScale};
  Open(c.mode, layout);
  // The layout's scales reach only the character template, so in Item mode the value is set on the
  // live part. It has to be in place before the part starts, when the brush takes its size.
  if (c.mode == DrawMode::Item) Parts()[0]->_brushScale = c.partScale;
  ASSERT_GT(FramesUntilCurrent(Parts()[0]), 0);
  EXPECT_FLOAT_EQ(controller->_paintingCamera->_brush->localScale().x, c.expected);
}
// The first two rows leave the part unset and expect 0.29 for a character and 0.45 for an item;
// the other two expect the part's own value in either mode.
INSTANTIATE_TEST_SUITE_P(Sizes, ColoringBrush,
                         ::testing::Values(BrushCase{DrawMode::Character, -1, 0.29f},
                                           BrushCase{DrawMode::Item, -1, 0.45f},
                                           BrushCase{DrawMode::Character, 0.7f, 0.7f},
                                           BrushCase{DrawMode::Item, 0.2f, 0.2f}));

TEST_F(ColoringFlow, BackButtonAsksAndTheAnswerLeavesForSelectCharacterButNotWhileInputIsBlocked) {
  Open(DrawMode::Item);
  // Its address is the key of the block, not its value, so the same variable has to lift the block
  // again.
  const int blocker = 0;
  InputBlockManager::SetInputState(&blocker, false);
  controller->BackButtonAction();
  Frames(2);
  EXPECT_FALSE(popups->IsAnyPopupsOpened()) << "the back key does nothing while input is blocked";
  InputBlockManager::SetInputState(&blocker, true);

  GameObject* back = nullptr;
  for (auto* b : world.FindObjectsOfType<BackButton>()) back = b->gameObject();
  ASSERT_NE(back, nullptr);
  // The second half goes through a real tap on the button, so it also covers the way from pointer
  // to action, which the direct call above skips.
  Tap(back->transform());
  Seconds(0.5);
  ASSERT_EQ(popups->LastPopupId(), PopupId::ExitConfirm);
  auto stack = popups->Stack();
  auto* confirm = dynamic_cast<Common::Ui::Popup::ConfirmExit::ConfirmExitPopup*>(stack.back());
  ASSERT_NE(confirm, nullptr);
  // Checked before the click, because it is this action that leads out of the scene.
  ASSERT_TRUE(confirm->HasExitAction());
  confirm->ConfirmExitButtonClick();
  ASSERT_GT(FramesUntil([&] { return InScene(LevelId::SelectCharacter); }, 120), 0);
}

// Here the confirmation opens on top of the settings popup, so the last entry of the stack is the
// one to answer.
TEST_F(ColoringFlow, TheSettingsExitButtonLeavesForSelectCharacterAsTheBackKeyDoes) {
  Open(DrawMode::Item);
  popups->ShowPopup(PopupId::Settings);
  Seconds(0.5);
  auto* exitButton = popups->Stack().back()->gameObject()->GetComponentInChildren<ExitQuestionButton>();
  ASSERT_NE(exitButton, nullptr);
  exitButton->SimulateClick();
  Seconds(0.5);
  ASSERT_EQ(popups->LastPopupId(), PopupId::ExitConfirm);
  auto* confirm = dynamic_cast<Common::Ui::Popup::ConfirmExit::ConfirmExitPopup*>(popups->Stack().back());
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->HasExitAction());
  confirm->ConfirmExitButtonClick();
  ASSERT_GT(FramesUntil([&] { return InScene(LevelId::SelectCharacter); }, 120), 0);
}

TEST_F(ColoringFlow, HubItemBlocksInputThenReopensColoringForThatItemAfter1_7s) {
  Open(DrawMode::Character);
  // Waiting for each part keeps the finish from hitting the one before it; the last finish leads
  // to the win and the hub.
  for (auto* part : Parts()) {
    ASSERT_GT(FramesUntilCurrent(part), 0);
    FinishCurrentPart();
  }
  // This button turns active once the hub has slid in, so the items are at rest and can be tapped.
  ASSERT_GT(FramesUntil([&] { return controller->_hubWrongTapButton->activeSelf(); }, 400), 0);
  // The hub's own voice has to end first, or the miss voice could be lost under it.
  ASSERT_GT(FramesUntil([&] { return !voices->IsSpeaking(); }, 600), 0);

  // A miss: a try-again voice.
  PlayLog().clear();
  controller->_hubWrongTapButton->GetComponent<ColoringHubMissButton>()->SimulateClick();
  Frame();
  ASSERT_FALSE(Voices().empty());
  EXPECT_EQ(Voices().back().rfind("v_Common.Negative", 0), 0u) << Voices().back();

  std::vector<ColoringHubItemButton*> buttons =
      controller->Hub()->gameObject()->GetComponentsInChildren<ColoringHubItemButton>();
  ASSERT_EQ(buttons.size(), 3u);
  // The middle button carries Item2, for which the test content has a template.
  Tap(buttons[1]->transform());
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  // Taken after the release, so the delay is measured from the end of the tap.
  const int pressed = FrameNow();
  Tap(buttons[2]->transform());  // ignored: input is blocked
  const size_t loadsBefore = loaded.size();
  ASSERT_GT(FramesUntil([&] { return loaded.size() > loadsBefore; }, 200), 0);
  // 1.7 s is 102 frames; the two spent on the ignored tap are included, as the counter runs on
  // through them.
  EXPECT_NEAR(FrameNow() - pressed, 102, 3);
  EXPECT_TRUE(InScene(LevelId::Coloring));
  // The block ends with the load. From here `controller` belongs to the closed scene, so the
  // checks read the session and the list of loads.
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_EQ(session->Data().DrawMode, DrawMode::Item);
  // Item3 here would mean that the second tap had got through.
  EXPECT_EQ(session->Data().ItemId, ItemId::Item2);
}

}  // namespace
}  // namespace coloring_test
