/*
 * Runs text through the whole chain of tag parsing, layout and shaping, with the real main font.
 * Layout cuts the parsed characters into runs, each with one face, script, direction and style,
 * and the tests check these runs: that their glyphs exist, where they split, in which order they
 * stand from left to right, and where lines may break. A run refers to characters by index, so the
 * parsed text must stay alive beside its layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSpriteAtlas.h"
#include "engine/text/Utf8.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

class ScriptShapingTest : public ::testing::Test {
 protected:
  // A box width of 0 is used where no wrapping is wanted; the line-break test passes a real width.
  // The direction is that of the whole line, and single runs may still go the other way.
  TextLayout Lay(const RichText& rich, bool rtl = false, float boxWidth = 0) {
    TextLayoutSettings s;
    s.fontSize = 0.4f;
    s.rightToLeft = rtl;
    s.box = {boxWidth, 0};
    return TextLayout::Build(rich, font_.get(), s);
  }
  // The characters of a run, in logical order.
  static std::u32string Codes(const RichText& rich, const TextRun& r) {
    // The range is half open, so a run with begin 2 and end 5 covers characters 2, 3 and 4. Order
    // is that of the parsed text, also for right-to-left runs.
    std::u32string out;
    for (int i = r.begin; i < r.end; ++i) out.push_back(rich.chars[i].code);
    return out;
  }
  std::shared_ptr<Font> font_ = Font::Get(kMainFontId);
  test_support::LogCapture warnings_{LogLevel::Warning};
};

// One phrase per language family the app ships, each with the letters that most often go missing.
TEST_F(ScriptShapingTest, EveryScriptShapesWithoutAMissingGlyph) {
  struct Case {
    const char* language;
    std::string phrase;
    TextScript script;  // the script its letters must be shaped as
  };
  // The script column names what the phrase's own letters need. Chinese and the Japanese
  // characters in 日本語 share Han, while Japanese kana have two scripts of their own, hence three
  // rows for ja.
  const Case cases[] = {
      {"en", "Colour the cat!", TextScript::Latin},
      {"de", "Mal die Katze an: Größe", TextScript::Latin},
      {"pl", "Pokoloruj kota: żółć", TextScript::Latin},
      {"tr", "Kediyi boya: ğışçö", TextScript::Latin},
      {"vi", "Tô màu con mèo: ướt đẹp", TextScript::Latin},
      {"ru", "Раскрась кота, ёж", TextScript::Cyrillic},
      {"uk", "Розфарбуй кота: ґїєі", TextScript::Cyrillic},
      {"kk", "Мысықты боя: әғқңөұүһі", TextScript::Cyrillic},
      {"ar", "لوّن القطة، هيا!", TextScript::Arabic},
      {"he", "צבע את החתול", TextScript::Hebrew},
      {"hi", "बिल्ली में रंग भरो।", TextScript::Devanagari},
      {"th", "ระบายสีแมวน้อย", TextScript::Thai},
      {"ja", "ねこ", TextScript::Hiragana},
      {"ja", "カタカナ", TextScript::Katakana},
      {"ja", "日本語", TextScript::Han},
      {"ko", "고양이를 칠해요", TextScript::Hangul},
      {"zh", "给小猫涂颜色", TextScript::Han},
      {"zh-tw", "給小貓塗顏色", TextScript::Han},
  };
  ASSERT_TRUE(font_);
  for (const auto& c : cases) {
    // Asks for each character by itself first, so that a gap in the fonts is reported with its
    // code point before shaping mixes characters together.
    for (char32_t code : Utf8::Decode(c.phrase))
      EXPECT_GE(font_->FaceFor(code), 0) << c.language << " U+" << std::hex << static_cast<unsigned>(code);
    RichText rich = RichText::Parse(c.phrase, nullptr);
    TextLayout layout = Lay(rich, c.script == TextScript::Arabic || c.script == TextScript::Hebrew);
    ASSERT_FALSE(layout.runs().empty()) << c.language;
    bool sawScript = false;
    for (const auto& r : layout.runs()) {
      // One matching run is enough, because a phrase may also give runs of another script. The
      // result is gathered over all runs and checked after the loop.
      sawScript |= r.script == c.script;
      // Shapes again with the face, direction and script that layout chose, so a wrong choice
      // there shows up as missing glyphs.
      std::vector<uint32_t> glyphs = font_->ShapeGlyphs(r.face, Codes(rich, r), r.direction, r.script);
      EXPECT_FALSE(glyphs.empty()) << c.language;
      // Glyph 0 is .notdef, the box a font draws for a character it lacks, so it must not occur
      // even once.
      EXPECT_EQ(std::count(glyphs.begin(), glyphs.end(), 0u), 0) << c.language << ": .notdef in a run";
      EXPECT_GT(r.width, 0) << c.language;
    }
    EXPECT_TRUE(sawScript) << c.language;
  }
  // A warning from any phrase fails the test and is shown with its own text.
  for (const auto& w : warnings_.Lines()) ADD_FAILURE() << w;
}

TEST_F(ScriptShapingTest, RunsSplitWhereTheScriptChanges) {
  // Two Han characters, then three Hiragana, then four Katakana, with no spaces between. The
  // comparison is exact, so a split inside one of the groups fails as well.
  RichText rich = RichText::Parse("日本のねこカタカナ", nullptr);
  TextLayout layout = Lay(rich);
  std::vector<TextScript> scripts;
  for (const auto& r : layout.runs()) scripts.push_back(r.script);
  const std::vector<TextScript> expected = {TextScript::Han, TextScript::Hiragana, TextScript::Katakana};
  EXPECT_EQ(scripts, expected);
}

// Visual order of right-to-left and mixed lines: which piece of text ends up leftmost.
TEST_F(ScriptShapingTest, MixedArabicAndLatinLinesRunInBidiOrder) {
  struct Case {
    std::string text;
    bool rtl;
    std::vector<std::string> leftToRight;  // the pieces' text in visual order, spaces dropped
  };
  // The same text can appear in both directions: "Cat قطة" puts Cat on the left in a left-to-right
  // line and on the right in a right-to-left one. Digits run left to right but take their place in
  // the line like a word, so the 12 ends up left of the Arabic word before it.
  const Case cases[] = {
      {"قطة Cat", true, {"Cat", "قطة"}},
      {"Cat قطة", false, {"Cat", "قطة"}},
      {"Cat قطة", true, {"قطة", "Cat"}},
      {"قطة كلب", true, {"كلب", "قطة"}},
      {"قطة Red Cat كلب", true, {"كلب", "Red", "Cat", "قطة"}},  // a Latin phrase keeps its order
      {"قطة 12", true, {"12", "قطة"}},
      {"חתול Cat", true, {"Cat", "חתול"}},
  };
  for (const auto& c : cases) {
    // Colour tags split every word into runs of its own without changing the bidi analysis.
    std::string tagged;
    std::vector<std::string> words;
    size_t start = 0;
    // Splits at single spaces. The last word ends at the text's end, which moves start one past
    // the size and stops the loop; a test for less than the size would drop an empty last word.
    while (start <= c.text.size()) {
      size_t end = c.text.find(' ', start);
      if (end == std::string::npos) end = c.text.size();
      words.push_back(c.text.substr(start, end - start));
      start = end + 1;
    }
    // Red and green alternate, so neighbouring words differ in style. The spaces between them stay
    // outside the tags.
    for (size_t i = 0; i < words.size(); ++i)
      tagged += (i ? " " : "") + std::string(i % 2 ? "<color=#00FF00>" : "<color=#FF0000>") + words[i] + "</color>";
    RichText rich = RichText::Parse(tagged, nullptr);
    TextLayout layout = Lay(rich, c.rtl);
    // Copied so that it can be sorted. The list need not be in visual order, so the left edge x
    // decides what stands leftmost.
    std::vector<TextRun> runs = layout.runs();
    std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) { return a.x < b.x; });
    std::vector<std::string> shown;
    for (const auto& r : runs) {
      std::u32string codes = Codes(rich, r);
      // Spaces are taken out of each run, and a run of nothing but spaces is dropped, so the
      // expected lists can name words alone.
      codes.erase(std::remove(codes.begin(), codes.end(), U' '), codes.end());
      if (!codes.empty()) shown.push_back(Utf8::Encode(codes));
    }
    EXPECT_EQ(shown, c.leftToRight) << c.text << " rtl=" << c.rtl;
  }
}

TEST_F(ScriptShapingTest, TagsAndInlineSpritesKeepTheirPlaceInARightToLeftLine) {
  TextSpriteAtlas atlas;
  atlas.Add("star", Sprite::Create(Texture::Create(8, 8, {0, 0, 255, 255})));
  // Logically: sprite, Arabic word in red, Latin word: the sprite is rightmost, Latin leftmost.
  RichText rich = RichText::Parse("<sprite name=\"star\"> <color=#FF0000>قطة</color> Cat", &atlas);
  TextLayout layout = Lay(rich, true);
  // -1 means not found. The checks for at least 0 come before the comparisons, so a missing piece
  // is not mistaken for one far to the left.
  float spriteX = -1, arabicX = -1, latinX = -1;
  for (const auto& r : layout.runs()) {
    std::u32string codes = Codes(rich, r);
    // A negative face marks a sprite, which no font draws. The words are recognised by one letter
    // each: qaf for the Arabic, C for the Latin.
    if (r.face < 0) spriteX = r.x;
    else if (codes.find(U'\u0642') != std::u32string::npos) arabicX = r.x;
    else if (codes.find(U'C') != std::u32string::npos) latinX = r.x;
  }
  ASSERT_GE(spriteX, 0);
  ASSERT_GE(arabicX, 0);
  ASSERT_GE(latinX, 0);
  EXPECT_GT(spriteX, arabicX);
  EXPECT_GT(arabicX, latinX);
  for (const auto& r : layout.runs()) {
    // The Arabic word is the one coloured piece, so this finds it by its style and shows that the
    // tag did not change its direction.
    if (rich.styles[r.style].hasColor) {
      EXPECT_EQ(r.direction, TextDirection::RightToLeft);
    }
  }
}

TEST_F(ScriptShapingTest, ALongLineWithoutSpacesNeverBreaksBeforeAMark) {
  // Thai and Hindi write marks after their letters; a break there would strand the mark.
  for (const std::string phrase : {"ระบายสีแมวน้อยที่น่ารักมากๆ", "बिल्लीमेंरंगभरोबिल्लीमेंरंगभरो"}) {
    RichText rich = RichText::Parse(phrase, nullptr);
    TextLayout whole = Lay(rich);
    // A third of the full width forces at least three lines, so breaks must fall inside the phrase
    // although it has no spaces.
    TextLayout narrow = Lay(rich, false, whole.width() / 3);
    EXPECT_GE(narrow.lineCount(), 3) << phrase;
    for (const auto& r : narrow.runs()) {
      // Each line starts a new run, so looking at every run's first character covers every line
      // start. A mark there would be cut off from its letter.
      EXPECT_FALSE(IsCombiningMark(rich.chars[r.begin].code)) << phrase << " at " << r.begin;
      if (r.begin > 0) {
        // U+094D is the Devanagari virama, which joins a consonant to the next one. A run that
        // starts right after it would tear the joined pair apart, even though its own first
        // character is no mark.
        EXPECT_NE(rich.chars[r.begin - 1].code, 0x094Du) << phrase;
      }
    }
  }
}

}  // namespace
}  // namespace engine
