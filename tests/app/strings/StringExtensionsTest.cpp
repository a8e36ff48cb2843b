/*
 * Checks text helpers: colour tags, Base64, gzip-packed strings and the rearranging of Arabic text
 * for display. A packed string is Base64 over a four-byte little-endian byte count followed by
 * gzip data, and Pack forges that count to test the unpacking. Base64::Decode reports bad input
 * with an empty optional, whereas the StringExtensions calls return an empty string and log a
 * problem. The tests therefore count captured log entries as well as comparing results.
 */
#include "app/strings/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/strings/Base64.h"
#include "engine/text/Utf8.h"
#include "support/LogCapture.h"

using Common::Utils::Base64;
using Common::Utils::StringExtensions;
using engine::Utf8;

namespace {

class StringExtensionsTest : public ::testing::Test {
 protected:
  // A new fixture is made for each test, so the count of captured problems starts at zero.
  test_support::LogCapture problems_{engine::LogLevel::Warning};
};

TEST_F(StringExtensionsTest, ColorWrapsTheTextInSixHexDigits) {
  EXPECT_EQ(StringExtensions::Color("Gameplay completed", engine::Color(1, 0, 0)),
            "<color=#FF0000>Gameplay completed</color>");
  // 0.5 * 255 is 127.5, which rounds up to 128, hex 80; the alpha of 0.1 has no place in the six
  // digits.
  EXPECT_EQ(StringExtensions::Color("x", engine::Color(0, 0.5f, 1, 0.1f)), "<color=#0080FF>x</color>");
}

TEST_F(StringExtensionsTest, Base64MatchesTheStandardForm) {
  // Inputs of one, two and three bytes cover both padding lengths and none. The bytes FF FE split
  // into the six-bit values 63, 63 and 56, so they also reach the last character of the alphabet.
  const std::pair<const char*, const char*> cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(plain), encoded);
    EXPECT_EQ(Base64::Decode(encoded), plain);
  }
  EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar");
  // A single character carries six bits, less than a byte, and padding may only close the text in
  // the right amount.
  for (const char* bad : {"Zg=", "Z", "Zg==Zg==", "Z===", "Zm9v!A==", "===="}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST_F(StringExtensionsTest, DecryptRestoresMissingPaddingAndRefusesTheRest) {
  // One or two missing padding characters are added before decoding: "Zg" needs two and "Zm8" one.
  EXPECT_EQ(StringExtensions::DecryptFromBase64ToString("Zg"), "f");
  EXPECT_EQ(StringExtensions::DecryptFromBase64ToString("Zm8"), "fo");
  EXPECT_EQ(StringExtensions::DecryptFromBase64ToString("Zm9v"), "foo");
  const std::string text = "Привет, 世界 🎨";
  EXPECT_EQ(StringExtensions::DecryptFromBase64ToString(StringExtensions::EncryptToBase64(text)), text);
  EXPECT_TRUE(problems_.empty());
  // Five characters leave one over after a group of four, which no padding can complete.
  EXPECT_EQ(StringExtensions::DecryptFromBase64ToString("Zm9vY"), "");
  EXPECT_EQ(StringExtensions::DecryptFromBase64ToString("%%%%"), "");
  EXPECT_EQ(problems_.size(), 2u);
}

// Builds a packed string whose declared length may be untrue: it compresses the text, drops the
// real four-byte count and puts the given one in front, low byte first. A declared 3 becomes 03 00
// 00 00.
std::string Pack(uint32_t declared, const std::string& gzipOf) {
  auto real = Base64::Decode(StringExtensions::CompressString(gzipOf));
  std::string bytes = real->substr(4);
  std::string prefix(4, '\0');
  for (int i = 0; i < 4; ++i) prefix[i] = static_cast<char>((declared >> (8 * i)) & 0xFF);
  return Base64::Encode(prefix + bytes);
}

TEST_F(StringExtensionsTest, CompressedStringsCarryTheirByteCountAndUnpack) {
  for (std::string text :
       {std::string(""), std::string("hello"), std::string("ёжик 🦔 ") + std::string(5000, 'a')}) {
    std::string packed = StringExtensions::CompressString(text);
    auto bytes = Base64::Decode(packed);
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 4u);
    uint32_t count = 0;
    // Without the cast to unsigned char, a byte above 0x7F could be sign-extended and spoil the
    // higher bits. The last text has 5014 bytes, 0x1396, whose low byte 0x96 is such a case.
    for (int i = 0; i < 4; ++i) count |= static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[i])) << (8 * i);
    EXPECT_EQ(count, text.size());
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[4]), 0x1F);  // gzip magic
    EXPECT_EQ(StringExtensions::DecompressString(packed), text);
  }
  EXPECT_TRUE(problems_.empty());
}

TEST_F(StringExtensionsTest, DecompressTrustsNoDeclaredLengthAndNoBadInput) {
  // A length that lies upwards gives the real text, not trailing zeros; downwards it cuts.
  EXPECT_EQ(StringExtensions::DecompressString(Pack(0xFFFFFFFFu, "short")), "short");
  // A count that is too small cuts the text without a logged problem.
  EXPECT_EQ(StringExtensions::DecompressString(Pack(3, "short")), "sho");
  EXPECT_EQ(problems_.size(), 1u);  // the length over the limit
  problems_.clear();
  // The explicit length of 9 is needed because the literal contains zero bytes, which would
  // otherwise end it after the first byte.
  std::string notGzip = Base64::Encode(std::string("\x05\0\0\0hello", 9));
  // Each input fails at a later stage: the Base64 text, the four-byte count that two bytes cannot
  // hold, and the gzip data.
  for (const std::string& bad : {std::string("not base64"), Base64::Encode("ab"), notGzip})
    EXPECT_EQ(StringExtensions::DecompressString(bad), "") << bad;
  EXPECT_EQ(problems_.size(), 3u);
}

TEST_F(StringExtensionsTest, ArabicReverseKeepsWholeCharacters) {
  EXPECT_EQ(StringExtensions::ArabicReverseText(""), "");
  EXPECT_EQ(StringExtensions::ArabicReverseText("abc"), "cba");
  // The emoji is four bytes in UTF-8; reversing bytes instead of code points would break it.
  EXPECT_EQ(StringExtensions::ArabicReverseText("a🎨b"), "b🎨a");
  EXPECT_EQ(StringExtensions::ArabicReverseText("سلام"), "مالس");
}

bool IsPlainArabicLetter(char32_t c) { return c >= 0x0621 && c <= 0x064A; }
bool IsPresentationForm(char32_t c) { return c >= 0xFE70 && c <= 0xFEFC; }

TEST_F(StringExtensionsTest, FixArabicShapesReversesAndKeepsPlaceholders) {
  // Two lines: their order flips, then the whole text is reversed, so each line reads reversed in place.
  std::string fixed = StringExtensions::FixArabicString("سلام\nعليكم");
  auto cps = Utf8::Decode(fixed);
  auto newline = cps.find(U'\n');
  ASSERT_NE(newline, std::u32string::npos);
  // Four letters become three code points at indices 0 to 2, which puts the line break at 3.
  EXPECT_EQ(newline, 3u);  // the first line, "سلام": its lam and alef join into one ligature
  for (char32_t c : cps) EXPECT_FALSE(IsPlainArabicLetter(c));
  EXPECT_TRUE(IsPresentationForm(cps.front()));
  // Harakat are dropped; the placeholder survives the reversal.
  std::string withPlaceholder = StringExtensions::FixArabicString("مَرحبا {0}");
  EXPECT_EQ(withPlaceholder.find("\u064E"), std::string::npos);
  // rfind from position 0 can match only at the start, so this is a starts-with check.
  EXPECT_EQ(withPlaceholder.rfind("{0} ", 0), 0u);
  EXPECT_EQ(StringExtensions::FixArabicString("}{0\u060C"), "{0}\u060C");
  // Empty lines are dropped: the lines a and b are flipped to b, a, and the reversal then gives a,
  // b.
  EXPECT_EQ(StringExtensions::FixArabicString("a\n\nb"), "a\nb");
}

TEST_F(StringExtensionsTest, FixArabicTurnsTextBetweenAngleBracketsBackEverywhere) {
  // Plain reversal gives "d<cb>a"; the part between the brackets is then turned back to "bc".
  EXPECT_EQ(StringExtensions::FixArabicString("a>bc<d"), "d<bc>a");
  // Reversal gives "<cb>x cb", and turning "cb" back replaces it outside the brackets too.
  EXPECT_EQ(StringExtensions::FixArabicString("bc x>bc<"), "<bc>x bc");
  EXPECT_EQ(StringExtensions::FixArabicString("x<ab"), "ba<x");  // no closing bracket: left alone
}

}  // namespace
