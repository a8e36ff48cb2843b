// The palette in the real scene: radio selection by exact colour, the silent first selection,
// the magic colour writing the brush only while selected, and the staggered hide at the win.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/coloring/ColoringSelectColorRadioGroup.h"
#include "game/coloring/SelectMagicColoringButton.h"
#include "game/painting/PaintingCameraController.h"
#include "tests/game/coloring/ColoringSceneFixture.h"

namespace coloring_test {
namespace {

// Opens the scene in item mode for each test and gathers the palette's buttons, the magic button
// among them, and the brush sprite whose colour shows what a selection did.
class ColoringPalette : public ColoringSceneFixture {
 protected:
  void SetUp() override {
    ColoringSceneFixture::SetUp();
    Open(DrawMode::Item);
    palette = controller->_colorsGroup;
    ASSERT_NE(palette, nullptr);
    for (auto& ref : palette->_buttons) buttons.push_back(ref.get());
    brush = controller->_paintingCamera->BrushSprite();
    for (auto* b : buttons)
      if (auto* m = dynamic_cast<SelectMagicColoringButton*>(b)) magic = m;
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these
    // pointers without checking them.
    ASSERT_NE(magic, nullptr);
  }
  // Indexes the palette's own order without checking the type, so callers must pick an index that
  // is not the magic button's.
  ColoringSelectColorButton* Plain(size_t i) const { return buttons[i]; }
  bool Selected(ColoringSelectColorButton* b) const { return b->_activeStateObject->activeSelf(); }

  ColoringSelectColorRadioGroup* palette = nullptr;
  std::vector<ColoringSelectColorButton*> buttons;
  SelectMagicColoringButton* magic = nullptr;
  engine::SpriteRenderer* brush = nullptr;
};

TEST_F(ColoringPalette, EightDistinctColoursAndTheFeaturedOneSelectedSilentlyAtStart) {
  ASSERT_EQ(buttons.size(), 9u);
  // Compares each pair once, 36 for nine buttons. Selection goes by colour, so two equal Ids would
  // light up together.
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) EXPECT_NE(buttons[i]->Id(), buttons[j]->Id());
  EXPECT_EQ(brush->color, palette->_featuredObject);
  EXPECT_EQ(palette->CurrentObject(), palette->_featuredObject);
  int selected = 0;
  for (auto* b : buttons) selected += Selected(b);
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(ColoringSelectColorButton::FIRST_VOICE_IGNORE) << "only the first selection is silent";
}

TEST_F(ColoringPalette, AClickSelectsEveryButtonOfThatColourMovesThemAndSpeaksTheName) {
  // Two buttons of one colour, with a name voice the catalogue has.
  ColoringSelectColorButton* a = Plain(1);
  ColoringSelectColorButton* b = Plain(2);
  // Sharing the Id is enough to make b light up when only a is clicked.
  b->_id = a->Id();
  a->_name = "v_Coloring.Tutorial_1";
  ASSERT_GT(FramesUntil([&] { return !voices->IsSpeaking(); }, 600), 0) << "the name voice ends first";
  // Drops earlier entries so that the count below covers this click alone.
  PlayLog().clear();
  a->SimulateClick();
  Seconds(0.4);
  EXPECT_TRUE(Selected(a));
  EXPECT_TRUE(Selected(b));
  EXPECT_FALSE(Selected(Plain(0)));
  EXPECT_EQ(brush->color, a->Id());
  EXPECT_NEAR(a->transform()->localPosition().x, a->StartPos().x + a->_selectOffset.x, 1e-4f);
  EXPECT_NEAR(Plain(0)->transform()->localPosition().x, Plain(0)->StartPos().x, 1e-4f) << "the old one moved back";
  EXPECT_EQ(Count("voice v_Coloring.Tutorial_1"), 1);

  // A disabled button makes the next selection silent again.
  Plain(3)->gameObject()->SetActive(false);
  // The flag belongs to the class, not to one button, so disabling button 3 silences the next
  // selection of button 1.
  EXPECT_TRUE(ColoringSelectColorButton::FIRST_VOICE_IGNORE);
  Seconds(3);
  PlayLog().clear();
  a->SimulateClick();
  Frame();
  EXPECT_EQ(Count("voice v_Coloring.Tutorial_1"), 0);
}

TEST_F(ColoringPalette, MagicColourWritesTheBrushOnlyWhileSelected) {
  // Holds whatever colour the brush starts with; nothing here requires it to be red.
  const engine::Color red = brush->color;
  Seconds(1);
  EXPECT_EQ(brush->color, red) << "the cycle runs but leaves the brush alone";

  magic->SimulateClick();
  std::vector<engine::Color> seen;
  for (int i = 0; i < 150; ++i) {
    Frame();
    // Adds an entry only when the colour differs from the last one, so the size counts changes. A
    // brush written once and then left alone would give at most two entries over the 150 frames.
    if (seen.empty() || !(seen.back() == brush->color)) seen.push_back(brush->color);
  }
  EXPECT_GT(seen.size(), 20u) << "the brush follows the cycle";

  Plain(0)->SimulateClick();
  Frame();
  const engine::Color chosen = Plain(0)->Id();
  Seconds(2);
  EXPECT_EQ(brush->color, chosen) << "another colour keeps the brush although the cycle goes on";
  // The tween still runs on the magic button, so the steady brush is not explained by a stopped
  // cycle.
  EXPECT_TRUE(engine::tween::IsTweening(magic));
}

TEST_F(ColoringPalette, MagicListOfOneColourHoldsTheBrushThere) {
  const engine::Color blue{0.2f, 0.4f, 1, 1};
  // Replaces the list before the click. With a single entry there is no second colour to move to,
  // so the brush must settle on blue and still be there after another wait.
  magic->_colors = {blue};
  magic->SimulateClick();
  Seconds(1.5);
  EXPECT_NEAR(brush->color.r, blue.r, 1e-3f);
  EXPECT_NEAR(brush->color.g, blue.g, 1e-3f);
  Seconds(1.5);
  EXPECT_NEAR(brush->color.b, blue.b, 1e-3f);
}

TEST_F(ColoringPalette, HideAllButtonsStaggersBy0_1sAndForceHidesAtOnce) {
  palette->HideAllButtons(false);
  const int n = static_cast<int>(buttons.size());
  // Button i ends at i * 0.1 + 0.25 s.
  Seconds(0.25 + 0.05);
  EXPECT_FLOAT_EQ(buttons[0]->transform()->localScale().x, 0);
  // At 0.3 s button 0 has been done since 0.25 s, but button 1 needs until 0.35 s. The absolute
  // value accepts a scale on either side of zero.
  EXPECT_GT(std::fabs(buttons[1]->transform()->localScale().x), 0.01f);
  // For nine buttons this brings the total to 1.1 s, just past the last one's end at 0.8 + 0.25 =
  // 1.05 s.
  Seconds((n - 1) * 0.1);
  for (auto* b : buttons) EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0) << b->gameObject()->name();

  // Restores full size, otherwise the forced hide would find every button already at 0. No frame
  // runs before the check, so the hide must take effect within the call.
  for (auto* b : buttons) b->transform()->SetLocalScale({1, 1, 1});
  palette->HideAllButtons(true);
  for (auto* b : buttons) EXPECT_EQ(b->transform()->localScale().y, 0);
}

}  // namespace
}  // namespace coloring_test
