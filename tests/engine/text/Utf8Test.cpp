#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Utf8Test, MalformedBytesReadAsReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string codes;
  };
  const Case cases[] = {
      {"\xD0\x96\xD8\xB3", U"\u0416\u0633"},  // Cyrillic and Arabic letters
      {"a\xFF"
       "b",
       U"a\uFFFDb"},                            // a byte no UTF-8 starts with
      {"a\xC3", U"a\uFFFD"},                    // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
  };
  for (const auto& c : cases) {
    bool bad = false;
    EXPECT_EQ(Utf8::Decode(c.bytes, &bad), c.codes) << c.bytes;
    EXPECT_EQ(bad, c.codes.find(U'\uFFFD') != std::u32string::npos) << c.bytes;
    if (!bad) {
      EXPECT_EQ(Utf8::Encode(c.codes), c.bytes);
    }
  }
}

TEST(Utf8Test, CodePointsThatUtf8CannotHoldAreWrittenAsReplacement) {
  // A lone surrogate and a value past U+10FFFF would make invalid bytes.
  EXPECT_EQ(Utf8::Encode(std::u32string{U'a', char32_t{0xD800}, U'b'}),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8::Encode(U"\u0416\U0001F600"), "\xD0\x96\xF0\x9F\x98\x80");
}

TEST(Utf8Test, SanitizeKeepsValidTextAndReplacesEachBrokenSequence) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"\xD0\x96\xF0\x9F\x98\x80", "\xD0\x96\xF0\x9F\x98\x80"},
      {"a\xFF", "a\xEF\xBF\xBD"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"x\xE2\x82", "x\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short: each byte on its own
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8::Sanitize(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
