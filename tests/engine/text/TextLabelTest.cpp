/*
 * Checks text labels by two routes: the measurements a label reports in its own units, and the
 * coloured pixels found on the screen after drawing. Measurements are read straight after the
 * setters, with no frame between, while pixel checks need FrameAndRead first so that the spans
 * describe the current picture. Build counters on the label and its texture show when text is laid
 * out or drawn afresh. Warnings collect in the fixture, where some tests demand none and one looks
 * for particular messages.
 */
#include "engine/text/TextLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "TextFixture.h"

namespace engine::testing {
namespace {

// Turns pixels into label units for the tolerances: 1 / kPpu is one pixel, or 0.01 unit.
constexpr float kPpu = 100;  // the fixture's camera
constexpr const char* kLatin = "Paint the cat";
constexpr const char* kCyrillic = "Раскрась кота";
constexpr const char* kArabic = "لون القطة";

TEST_F(TextFixture, RenderedSizeGrowsWithTextInEveryScript) {
  for (const char* text : {kLatin, kCyrillic, kArabic}) {
    // substr counts bytes, not letters. Six bytes are six Latin characters but three Cyrillic or
    // Arabic letters of two bytes each, so no letter is cut in half; an odd count would leave a
    // broken sequence at the end.
    auto* shortLabel = MakeLabel(std::string(text).substr(0, 6));
    auto* longLabel = MakeLabel(text);
    auto* twoLines = MakeLabel(std::string(text) + "\n" + text);
    EXPECT_GT(shortLabel->renderedWidth(), 0.1f) << text;
    EXPECT_GT(longLabel->renderedWidth(), shortLabel->renderedWidth()) << text;
    // The width of several lines is that of the widest one, so repeating the text on a second line
    // may change it by a pixel at most.
    EXPECT_NEAR(twoLines->renderedWidth(), longLabel->renderedWidth(), 1 / kPpu) << text;
    EXPECT_GT(twoLines->renderedHeight(), 1.5f * longLabel->renderedHeight()) << text;
    EXPECT_EQ(twoLines->lineCount(), 2);
    // About one line of a 0.3-unit font.
    EXPECT_GT(longLabel->renderedHeight(), 0.25f) << text;
    EXPECT_LT(longLabel->renderedHeight(), 0.75f) << text;  // Arabic faces have tall lines
  }
  // A warning here fails the test, since a glyph missing from the fonts is reported that way and
  // the text would still have a width.
  for (auto& w : warnings_) ADD_FAILURE() << w;
}

TEST_F(TextFixture, WordWrapBreaksAtSpacesWithinTheBox) {
  auto* label = MakeLabel("one two three four five six");
  float oneLine = label->renderedWidth();
  // A height of 0 does not hold the lines back: the width alone makes the text wrap. Wrapping is
  // on without being asked for.
  label->SetSize({1.2f, 0});
  EXPECT_GT(label->lineCount(), 2);
  EXPECT_LE(label->renderedWidth(), 1.2f + 1.5f / kPpu);  // pieces measured apart may differ by a pixel
  // The widest line must also use over half the box, so lines that collapse to almost nothing do
  // not pass as wrapped.
  EXPECT_GT(label->renderedWidth(), 0.6f);

  label->SetWordWrap(false);
  EXPECT_EQ(label->lineCount(), 1);
  // With wrapping off the box no longer limits the text, which returns to the width measured
  // before a box was set.
  EXPECT_NEAR(label->renderedWidth(), oneLine, 1 / kPpu);

  // A word wider than the box is broken between its letters.
  auto* word = MakeLabel("Supercalifragilistic");
  // There are no spaces to break at here, so three or more lines can only come from breaks inside
  // the word.
  word->SetSize({0.8f, 0});
  EXPECT_GE(word->lineCount(), 3);
  EXPECT_LE(word->renderedWidth(), 0.8f + 1.5f / kPpu);
}

TEST_F(TextFixture, AutoSizePicksTheLargestSizeThatFits) {
  struct Case {
    const char* text;
    Vec2 box;
  };
  const Case cases[] = {
      {"Hello", {1.5f, 1.0f}},               // width decides
      {"Hi", {3.0f, 0.4f}},                  // height decides
      {"one two three four", {1.0f, 1.0f}},  // wrapping into lines
      {kArabic, {1.0f, 0.5f}},
  };
  for (const auto& c : cases) {
    auto* label = MakeLabel(c.text);
    label->SetSize(c.box);
    label->SetAutoSize(true);
    label->SetFontSizeMin(0.05f);
    label->SetFontSizeMax(3.0f);
    // Read while auto size is on. Once it is off, the label takes the size given to SetFontSize,
    // and the chosen one is kept only in this variable.
    float picked = label->renderedFontSize();
    EXPECT_LE(label->renderedWidth(), c.box.x + 0.5f / kPpu) << c.text;
    EXPECT_LE(label->renderedHeight(), c.box.y + 0.5f / kPpu) << c.text;
    EXPECT_GT(picked, 0.05f) << c.text;
    // One pixel larger no longer fits.
    label->SetAutoSize(false);
    label->SetFontSize(picked + 1 / kPpu);
    // One side too large is enough, because width decides in some cases and height in others. The
    // limits are the same as in the fit checks above: for a 1.5-unit box, up to 1.505 fits and
    // anything more does not.
    EXPECT_TRUE(label->renderedWidth() > c.box.x + 0.5f / kPpu || label->renderedHeight() > c.box.y + 0.5f / kPpu)
        << c.text;
  }

  // Nothing fits: the minimum.
  auto* label = MakeLabel("Far too long for this box");
  label->SetSize({0.2f, 0.05f});
  label->SetAutoSize(true);
  label->SetFontSizeMin(0.1f);
  label->SetFontSizeMax(1.0f);
  // The size stops at the minimum even though the text overflows there; it does not shrink further
  // to fit.
  EXPECT_NEAR(label->renderedFontSize(), 0.1f, 0.5f / kPpu);
}

TEST_F(TextFixture, AlignmentAndPivotPlaceTheTextInItsBox) {
  struct Case {
    TextAlignment alignment;
    float left;  // expected text rectangle edge positions, box from (-1, -0.5) to (1, 0.5)
    float right;
    float top;
    float bottom;
  };
  // Measured before the label gets a box, so w and h are the size of the text itself and can be
  // used to work out the centred edges.
  auto* probe = MakeLabel("Cat");
  const float w = probe->renderedWidth(), h = probe->renderedHeight();
  // NaN marks an edge that a case leaves unchecked. It has to be tested with isnan, since NaN
  // compares unequal even to itself and EXPECT_NEAR would fail on it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {TextAlignment::TopLeft, -1, nan, 0.5f, nan},
      {TextAlignment::Center, -w / 2, w / 2, h / 2, -h / 2},
      {TextAlignment::BottomRight, nan, 1, nan, -0.5f},
      {TextAlignment::Right, nan, 1, h / 2, nan},
  };
  for (const auto& c : cases) {
    probe->SetSize({2, 1});
    probe->SetAlignment(c.alignment);
    // y grows upwards in this rectangle: y is the lower edge and yMax() the upper one.
    Rect r = probe->textRect();
    const float tol = 1.5f / kPpu;
    if (!std::isnan(c.left)) {
      EXPECT_NEAR(r.x, c.left, tol) << ToString(c.alignment);
    }
    if (!std::isnan(c.right)) {
      EXPECT_NEAR(r.xMax(), c.right, tol) << ToString(c.alignment);
    }
    if (!std::isnan(c.top)) {
      EXPECT_NEAR(r.yMax(), c.top, tol) << ToString(c.alignment);
    }
    if (!std::isnan(c.bottom)) {
      EXPECT_NEAR(r.y, c.bottom, tol) << ToString(c.alignment);
    }
  }
  // The pivot at the box's lower-left corner moves the box, not the text within it.
  probe->SetAlignment(TextAlignment::TopLeft);
  // The 2 by 1 box now runs from (0, 0) to (2, 1), so text in its top left corner starts at x = 0
  // and has its top at y = 1.
  probe->SetPivot({0, 0});
  EXPECT_NEAR(probe->textRect().x, 0, 1.5f / kPpu);
  EXPECT_NEAR(probe->textRect().yMax(), 1, 1.5f / kPpu);

  // Names must survive the round trip for the values 0 to 8, so the cast relies on the alignments
  // being numbered without gaps.
  for (int i = 0; i < 9; ++i) {
    auto a = static_cast<TextAlignment>(i);
    EXPECT_EQ(TextAlignmentFromName(ToString(a)), a);
  }
  // An unknown name gives an empty result, not some default alignment, so callers can tell the
  // difference.
  EXPECT_FALSE(TextAlignmentFromName("Middle").has_value());
}

TEST_F(TextFixture, ColourTagsColourTheirSpansOnScreen) {
  auto* label = MakeLabel("OO<color=#FF0000>OO</color>OO", {0, 0, 0}, 0.25f);
  // The label's own colour applies to the letters outside the tag; the tag replaces it for the two
  // in the middle.
  label->SetColor({0, 0, 1, 1});
  FrameAndRead();
  // A span keeps only the outermost columns, so blue reaches from the first letter to the last,
  // across the red ones.
  Span blue = ColumnsOf(kBlue), red = ColumnsOf(kRed);
  ASSERT_FALSE(blue.empty());
  ASSERT_FALSE(red.empty());
  EXPECT_LT(blue.first, red.first);
  EXPECT_GT(blue.last, red.last);
  // The tagged third sits in the middle third of the text.
  int textWidth = blue.last - blue.first;
  // With a text 120 columns wide, red should begin 40 columns in, give or take 15, and be about 40
  // wide.
  EXPECT_NEAR(red.first - blue.first, textWidth / 3, textWidth / 8);
  EXPECT_NEAR(red.width(), textWidth / 3, textWidth / 8);
  EXPECT_TRUE(ColumnsOf(kGreen).empty());
}

TEST_F(TextFixture, MaxVisibleCharactersHidesTheRestWithoutMovingIt) {
  auto* label = MakeLabel("<color=#FF0000>WWWW</color><color=#00FF00>WWWW</color>", {0, 0, 0}, 0.2f);
  const float width = label->renderedWidth();
  FrameAndRead();
  // Taken with every letter showing, as the reference for the positions and widths below.
  Span redAll = ColumnsOf(kRed), greenAll = ColumnsOf(kGreen);
  ASSERT_FALSE(greenAll.empty());

  // Tags do not count as characters: six covers the four red letters and two of the four green
  // ones, which is why green shrinks to about half.
  label->SetMaxVisibleCharacters(6);
  FrameAndRead();
  EXPECT_FLOAT_EQ(label->renderedWidth(), width);
  Span red = ColumnsOf(kRed), green = ColumnsOf(kGreen);
  // The hidden letters still take part in the layout. If they did not, this centred text would
  // move to the right as it got shorter.
  EXPECT_EQ(red.first, redAll.first);
  EXPECT_EQ(green.first, greenAll.first);
  EXPECT_NEAR(green.width(), greenAll.width() / 2, greenAll.width() / 6);

  // Zero means that nothing shows, not that there is no limit. The character count below still
  // includes the hidden letters.
  label->SetMaxVisibleCharacters(0);
  FrameAndRead();
  EXPECT_TRUE(ColumnsOf(kRed).empty());
  EXPECT_TRUE(ColumnsOf(kGreen).empty());
  EXPECT_EQ(label->characterCount(), 8);
}

TEST_F(TextFixture, RightToLeftTextRunsFromTheRight) {
  struct Case {
    std::string first, second;
    bool rtl;
    bool firstOnLeft;
  };
  const Case cases[] = {
      {"Cat", "Dog", false, true},
      {"قطة", "كلب", false, false},  // Arabic letters make the paragraph right to left
      {"قطة", "كلب", true, false},
      {"Cat", "Dog", true, true},  // Latin words keep their order inside a right-to-left line
  };
  for (const auto& c : cases) {
    auto* label = MakeLabel("<color=#FF0000>" + c.first + "</color> <color=#00FF00>" + c.second + "</color>");
    label->SetRightToLeft(c.rtl);
    FrameAndRead();
    Span red = ColumnsOf(kRed), green = ColumnsOf(kGreen);
    ASSERT_FALSE(red.empty()) << c.first;
    ASSERT_FALSE(green.empty()) << c.first;
    // Both orders are compared because overlapping spans make both comparisons false. One of the
    // two checks then fails, so the words must be in the right order and also apart.
    EXPECT_EQ(red.last < green.first, c.firstOnLeft) << c.first << " rtl=" << c.rtl;
    EXPECT_EQ(green.last < red.first, !c.firstOnLeft) << c.first << " rtl=" << c.rtl;
    // The labels share one position, so this one is switched off to keep its colours out of the
    // next case's screen.
    label->gameObject()->SetActive(false);
  }
}

TEST_F(TextFixture, ArabicIsShapedIntoJoinedForms) {
  // Joined letters are narrower than the same letters standing alone.
  auto* joined = MakeLabel("سسس");
  auto* apart = MakeLabel("س س س");
  auto* space = MakeLabel("  ");
  EXPECT_LT(joined->renderedWidth(), apart->renderedWidth() - 0.5f * space->renderedWidth());
}

TEST_F(TextFixture, UnknownFontsAndGlyphsFallBackAndStillDraw) {
  auto* label = MakeLabel("Cat \U0001FA80", {0, 0, 0});
  label->SetFontId("Comic Sans SDF");
  label->SetColor({1, 0, 0, 1});
  // An unknown font id does not leave the label without a font: it uses the main one.
  EXPECT_EQ(label->font()->name(), kMainFontId);
  EXPECT_GT(label->renderedWidth(), 0.3f);
  FrameAndRead();
  EXPECT_FALSE(ColumnsOf(kRed).empty());
  bool fontLogged = false, glyphLogged = false;
  // The two messages may come in any order and among others, so the flags gather over the whole
  // list. The missing glyph is named by its code point.
  for (const auto& w : warnings_) {
    fontLogged |= w.find("Comic Sans SDF") != std::string::npos;
    glyphLogged |= w.find("U+1FA80") != std::string::npos;
  }
  EXPECT_TRUE(fontLogged);
  EXPECT_TRUE(glyphLogged);
}

TEST_F(TextFixture, OnlyTextAndStyleChangesRenderAgain) {
  auto* label = MakeLabel("Hello");
  Frame();
  Frame();
  // Two frames but one build: a label that has not changed keeps its texture.
  EXPECT_EQ(label->rasterBuilds(), 1);
  const int uploads = label->texture()->uploadCount();

  // The same text again, a new colour and a new position must all leave the layout and the texture
  // alone, so the colour is applied when drawing and is not part of the raster.
  label->SetText("Hello");
  label->SetColor({0, 1, 0, 0.5f});
  label->gameObject()->transform()->SetPosition({0.2f, 0.3f, 0});
  FrameAndRead();
  EXPECT_EQ(label->rasterBuilds(), 1);
  EXPECT_EQ(label->texture()->uploadCount(), uploads);
  EXPECT_EQ(label->layoutBuilds(), 1);
  EXPECT_FALSE(ColumnsOf({0, 128, 0, 255}, 0, kScreenH, 30).empty());  // half-faded green

  label->SetText("Hello!");
  Frame();
  EXPECT_EQ(label->rasterBuilds(), 2);
  // Hiding letters changes the picture in the texture, so it costs a build, unlike a change of
  // colour.
  label->SetMaxVisibleCharacters(3);
  Frame();
  EXPECT_EQ(label->rasterBuilds(), 3);
  label->SetFontSize(0.4f);
  Frame();
  Frame();
  EXPECT_EQ(label->rasterBuilds(), 4);
}

TEST_F(TextFixture, GlyphsAreRasterisedAtTheirOnScreenPixelSize) {
  auto* label = MakeLabel("Hello", {0, 0, 0}, 0.3f);
  Frame();
  const int height = label->texture()->height();
  // For example, a rendered height of 0.36 unit should give a texture about 36 pixels high.
  EXPECT_NEAR(height, label->renderedHeight() * kPpu, 2);

  // While the scale keeps changing the texture is kept; once it holds, it is re-made to match.
  auto* t = label->gameObject()->transform();
  t->SetLocalScale({1.1f, 1.1f, 1});
  Frame();
  EXPECT_EQ(label->rasterBuilds(), 1);
  // The first frame sees the scale change once more and the second sees it hold, so both are
  // needed before the texture reaches twice its height.
  t->SetLocalScale({2, 2, 1});
  Frame();
  Frame();
  EXPECT_NEAR(label->texture()->height(), 2 * height, 3);
  const int builds = label->rasterBuilds();
  Frame();
  EXPECT_EQ(label->rasterBuilds(), builds);
  EXPECT_NEAR(label->renderedHeight() * kPpu, height, 2);  // metrics stay in the label's own units

  // A camera showing twice as many pixels per unit re-renders at that density.
  camera_->orthographicSize = 0.75f;
  t->SetLocalScale({1, 1, 1});
  Frame();
  Frame();
  EXPECT_NEAR(label->texture()->height(), 2 * height, 3);
}

TEST_F(TextFixture, InlineSpritesDrawFromTheAtlasAtTextHeight) {
  auto atlas = std::make_shared<TextSpriteAtlas>();
  // The name given here is the one the sprite tag in the text looks up. Blue occurs nowhere else
  // in the label, so blue pixels mark the sprite.
  atlas->Add("star", Sprite::Create(Texture::Create(8, 8, kBlue)));
  auto* label = MakeLabel("<color=#FF0000>A</color><sprite name=\"star\"><color=#00FF00>B</color>", {0, 0, 0}, 0.4f);
  label->SetSpriteAtlas(atlas);
  label->SetAlpha(1);
  FrameAndRead();
  Span red = ColumnsOf(kRed), blue = ColumnsOf(kBlue, 0, kScreenH, 10), green = ColumnsOf(kGreen);
  ASSERT_FALSE(blue.empty());
  // The two pixels of slack here and below allow for neighbours that touch or slightly overlap at
  // their edges.
  EXPECT_LT(red.last, blue.first + 2);
  EXPECT_GT(green.first, blue.last - 2);
  Span rows = RowsOf(kBlue, 10);
  // RowsOf stores row numbers in the span, so its width() is the height of the sprite in pixels.
  EXPECT_NEAR(rows.width(), label->renderedHeight() * kPpu, 4);
  for (auto& w : warnings_) ADD_FAILURE() << w;
}

}  // namespace
}  // namespace engine::testing
