/*
 * Checks how a font is found by id and how it chooses among its faces, which are an ordered list
 * with the main one at index 0. A character goes to a face that has it, or gives -1 and a warning.
 * The log capture shows that fallbacks are reported and that normal use is silent.
 */
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace engine {
namespace {

class FontTest : public ::testing::Test {
 protected:
  test_support::LogCapture warnings_{LogLevel::Warning};
};

TEST_F(FontTest, TheAppFontsCoverLatinCyrillicAndArabic) {
  for (const char* id : {kMainFontId, kLogoFontId}) {
    auto font = Font::Get(id);
    ASSERT_TRUE(font) << id;
    EXPECT_EQ(font->name(), id);
    EXPECT_EQ(font, Font::Get(id));  // loaded once
    // Latin and Cyrillic come from face 0, while the Arabic characters need a later, fallback
    // face.
    for (char32_t c : {U'A', U'z', U'0', U'!', U'\u0416', U'\u044F'}) EXPECT_EQ(font->FaceFor(c), 0) << id;
    for (char32_t c : {U'\u0633', U'\u0645', U'\u060C'}) EXPECT_GE(font->FaceFor(c), 1) << id;
  }
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(FontTest, AnUnknownFontIdFallsBackToTheMainFont) {
  auto font = Font::Get("NoSuchFont SDF");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name(), kMainFontId);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("NoSuchFont SDF"), std::string::npos);
}

TEST_F(FontTest, AMissingGlyphIsReportedOnceAndDrawnWithTheFirstFace) {
  auto font = Font::Get(kMainFontId);
  EXPECT_EQ(font->FaceFor(U'\U0001F9F8'), -1);
  // The same question gives the same answer, but the warning is not repeated, so text drawn every
  // frame does not flood the log.
  EXPECT_EQ(font->FaceFor(U'\U0001F9F8'), -1);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("U+1F9F8"), std::string::npos);
}

TEST_F(FontTest, FacesThatCannotBeReadAreSkipped) {
  // The first path does not exist; the second can be read on Linux but is plain text and no font.
  // With both skipped no face is left, so there is no font at all.
  auto none = Font::LoadFromFiles("broken", {"/nonexistent/face.ttf", "/proc/self/status"});
  EXPECT_FALSE(none);
  auto logged = [&](const std::string& what) {
    for (const auto& w : warnings_)
      if (w.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("/nonexistent/face.ttf"));
  EXPECT_TRUE(logged("/proc/self/status"));
  EXPECT_TRUE(logged("no usable face"));

  auto main = Font::Get(kMainFontId);
  ASSERT_TRUE(main);
  EXPECT_GT(main->Metrics(0, 40).ascent, 20);
  EXPECT_GT(main->Metrics(0, 40).lineSkip, main->Metrics(0, 20).lineSkip);
  // Sizes outside what FreeType takes are clamped, not refused.
  EXPECT_NE(main->Open(0, 0, TextDirection::LeftToRight, TextScript::Latin), nullptr);
  // The size here is 1048576, so both ends of the clamp are tried.
  EXPECT_NE(main->Open(0, 1 << 20, TextDirection::LeftToRight, TextScript::Latin), nullptr);
}

}  // namespace
}  // namespace engine
