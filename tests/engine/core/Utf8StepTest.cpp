// The UTF-8 steps below engine/text: what counts as well-formed, and what a backspace removes.
#include "engine/core/Utf8Step.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Step, WellFormedTextOnly) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"age 12", true},
      {"\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80", true},  // é, 日, an emoji
      {"\xf4\x8f\xbf\xbf", true},                      // U+10FFFF, the last code point
      {"\x80", false},                                 // a continuation byte alone
      {"\xc3", false},                                 // cut short
      {"\xe6\x97", false},
      {"\xc0\xaf", false},          // overlong '/'
      {"\xe0\x80\xaf", false},      // overlong, three bytes
      {"\xed\xa0\x80", false},      // a surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\xff", false},
      {"ok\xc3(", false},  // a lead byte followed by ASCII
  };
  for (const Case& c : cases) EXPECT_EQ(engine::utf8::IsValid(c.text), c.valid) << c.text;
}

TEST(Utf8Step, PopBackRemovesTheLastCodePoint) {
  struct Case {
    const char* text;
    const char* left;
  };
  const Case cases[] = {
      {"", ""},
      {"a", ""},
      {"ab\xc3\xa9", "ab"},
      {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5"},
      {"a\xf0\x9f\x98\x80", "a"},
      {"\xc3", ""},    // a lone lead byte is one step
      {"a\x80", "a"},  // so is a stray continuation byte
      {"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
      {"a\xe6\x97", "a"},  // a cut sequence goes whole
  };
  for (const Case& c : cases) {
    std::string s = c.text;
    engine::utf8::PopBack(s);
    EXPECT_EQ(s, c.left) << c.text;
  }
}

}  // namespace
