/*
 * Checks the parser that turns tagged text into characters, each with an index into a list of
 * styles and, for sprites, an index into a list of sprites. The tests compare the visible text
 * first and then the style found through a character's index. Unknown or broken tags must stay
 * visible and be logged, so the number of warnings is checked along with the text.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextSpriteAtlas.h"
#include "engine/text/Utf8.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

class RichTextTest : public ::testing::Test {
 protected:
  void SetUp() override { atlas_.Add("star", Sprite::Create(Texture::Create(4, 4, {0, 0, 255, 255}))); }

  // The characters as UTF-8, tags gone.
  static std::string Shown(const RichText& t) {
    std::u32string s;
    for (const auto& c : t.chars) s.push_back(c.code);
    return Utf8::Encode(s);
  }
  // Follows the character's style index into the list; at() throws on a bad position, so a text
  // that came out too short fails clearly.
  static const RichTextStyle& StyleAt(const RichText& t, size_t i) { return t.styles[t.chars.at(i).style]; }

  TextSpriteAtlas atlas_;
  test_support::LogCapture warnings_{LogLevel::Warning};
};

TEST_F(RichTextTest, TagsAreRemovedAndStyleTheirSpans) {
  RichText t = RichText::Parse("a<color=#FF0000>b<size=50%>c</size><voffset=0.5>d</voffset></color>e", &atlas_);
  EXPECT_EQ(Shown(t), "abcde");
  EXPECT_FALSE(StyleAt(t, 0).hasColor);
  EXPECT_TRUE(StyleAt(t, 1).hasColor);
  EXPECT_EQ(StyleAt(t, 1).color, Color(1, 0, 0, 1));
  // A percentage is taken of the size passed in: 50% of 2.0 is 1.0. After the closing tag the full
  // 2.0 is back, as the d shows.
  EXPECT_FLOAT_EQ(StyleAt(t, 2).Resolve(2.0f), 1.0f);
  EXPECT_TRUE(StyleAt(t, 2).hasColor);  // nested spans keep the outer colour
  EXPECT_FLOAT_EQ(StyleAt(t, 3).voffset, 0.5f);
  EXPECT_FLOAT_EQ(StyleAt(t, 3).Resolve(2.0f), 2.0f);
  EXPECT_FALSE(StyleAt(t, 4).hasColor);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(RichTextTest, NestedColoursRestoreTheOuterOneAndSizesMayBeAbsolute) {
  // Tag names match in either case. The inner colour has eight digits, the last two being alpha:
  // hex 80 is 128. Closing it brings back the outer green for the c and not the default.
  RichText t = RichText::Parse("<COLOR=#00ff00>a<color=#0000FF80>b</color>c</color><size=0.25>d", &atlas_);
  EXPECT_EQ(Shown(t), "abcd");
  EXPECT_EQ(StyleAt(t, 0).color, Color(0, 1, 0, 1));
  EXPECT_EQ(StyleAt(t, 1).color, Color::FromRGBA8(0, 0, 255, 128));
  EXPECT_EQ(StyleAt(t, 2).color, Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(StyleAt(t, 3).Resolve(1.0f), 0.25f);  // an unclosed tag lasts to the end
}

TEST_F(RichTextTest, WhatIsNoTagWeKnowIsShownAsTextWithALogLine) {
  struct Case {
    const char* text;
    const char* shown;
    size_t warnings;
  };
  // An unknown pair gives two warnings, one for the opening and one for the closing tag. In "a <
  // b" no closing bracket follows, so there is no candidate for a tag and nothing to log.
  const Case cases[] = {
      {"<b>bold</b>", "<b>bold</b>", 2},
      {"<color=#GG0000>x", "<color=#GG0000>x", 1},
      {"<color=red>x", "<color=red>x", 1},
      {"<size=-2>x", "<size=-2>x", 1},
      {"<voffset=up>x", "<voffset=up>x", 1},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2", 1},  // "< 2 and 3 " is read as a tag and is none
      {"a < b", "a < b", 0},
      {"x</color>y", "xy", 1},  // closes nothing: dropped, logged
      {"<>", "<>", 1},
  };
  for (const auto& c : cases) {
    // The capture keeps lines from earlier rows, so it is cleared before each parse.
    warnings_.clear();
    RichText t = RichText::Parse(c.text, &atlas_);
    EXPECT_EQ(Shown(t), c.shown) << c.text;
    EXPECT_EQ(warnings_.size(), c.warnings) << c.text;
  }
}

TEST_F(RichTextTest, SpritesComeFromTheAtlasAndAMissingOneIsLeftOut) {
  // The quotes around the name are optional. Each use adds one character and one sprite entry, so
  // the four characters are a, sprite, b, sprite, with two entries for the same star.
  RichText t = RichText::Parse("a<sprite name=\"star\">b<sprite name=star>", &atlas_);
  ASSERT_EQ(t.chars.size(), 4u);
  EXPECT_EQ(t.chars[1].code, kSpriteCharacter);
  ASSERT_EQ(t.sprites.size(), 2u);
  EXPECT_EQ(t.sprites[t.chars[1].sprite], atlas_.Find("star"));
  EXPECT_TRUE(warnings_.empty());

  RichText missing = RichText::Parse("a<sprite name=\"moon\">b", &atlas_);
  // No placeholder character is left behind: the a and the b become neighbours.
  EXPECT_EQ(Shown(missing), "ab");
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("moon"), std::string::npos);

  warnings_.clear();
  // Without an atlas no sprite can be found, which ends like an unknown name: nothing shown and
  // one warning.
  EXPECT_EQ(Shown(RichText::Parse("<sprite name=\"star\">", nullptr)), "");
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace engine
