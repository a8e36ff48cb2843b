/*
 * Exercises PNG encoding and decoding, in memory and on disk, with a small 5x3 picture. The round
 * trips encode it, decode the bytes and compare the pixels, while the failure tests check that a
 * refused call returns false and what it leaves in its outputs, its target or the file already
 * there. Each test gets its own fixture with a fresh log capture, picture and temporary folder.
 * The capture runs for the whole test, so a warning from any step counts towards the checks on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/render/Png.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Red follows x, green follows y and alpha follows both, so a mirrored, flipped or channel-swapped
// result differs from the original. The values stay within a byte: pixel (4, 2) is (200, 200, 7,
// 93).
std::shared_ptr<Texture> Pattern() {
  auto t = Texture::Create(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      t->SetPixel(x, y,
                  Color32(static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7,
                          static_cast<uint8_t>(255 - x * 40 - y)));
  return t;
}

class PngTest : public ::testing::Test {
 protected:
  test_support::LogCapture errors{LogLevel::Warning};
  std::shared_ptr<Texture> pattern = Pattern();
  test_support::TempFolder dir{"png"};
};

TEST_F(PngTest, RoundTripKeepsEveryPixelAlphaAndOrientation) {
  const Texture& t = *pattern;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Png::Encode(t, bytes));
  // Starts at another size, so the checks below show that decoding resizes the target.
  Texture back(1, 1);
  ASSERT_TRUE(Png::DecodeInto(back, bytes.data(), bytes.size()));
  ASSERT_EQ(back.width(), 5);
  ASSERT_EQ(back.height(), 3);
  EXPECT_EQ(back.GetPixels(), t.GetPixels());

  // The file's first row is the picture's top: our bottom row.
  std::string path = (dir / "a" / "pattern.png").string();
  ASSERT_TRUE(Png::WriteFile(path, t));
  std::vector<Color32> px;
  int w = 0, h = 0;
  ASSERT_TRUE(Png::ReadFile(path, px, w, h));
  EXPECT_EQ(px, t.GetPixels());
  auto loaded = Png::LoadTexture(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetPixel(4, 2), t.GetPixel(4, 2));
  EXPECT_TRUE(errors.empty());
}

TEST_F(PngTest, BrokenInputLogsAndLeavesThingsAsTheyWere) {
  const Texture& t = *pattern;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Png::Encode(t, bytes));
  // Half the file still opens like a PNG and fails for its lost end, while the garbage already
  // fails at the signature.
  std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
  std::vector<uint8_t> garbage{'n', 'o', 't', ' ', 'p', 'n', 'g'};
  Texture target(2, 2, Color32(1, 2, 3, 4));
  EXPECT_FALSE(Png::DecodeInto(target, truncated.data(), truncated.size()));
  EXPECT_FALSE(Png::DecodeInto(target, garbage.data(), garbage.size()));
  EXPECT_FALSE(Png::DecodeInto(target, nullptr, 0));
  EXPECT_EQ(target.width(), 2);
  EXPECT_EQ(target.GetPixel(1, 1), Color32(1, 2, 3, 4));
  EXPECT_EQ(Png::LoadTexture((dir / "missing.png").string()), nullptr);
  // Three decodes and one load fail, so four lines are the least; the bound leaves room for a
  // failure that logs more than once.
  EXPECT_GE(errors.size(), 4u);
}

TEST_F(PngTest, ReadSizeTakesTheHeaderAloneAndRefusesWhatIsNotAPng) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Png::Encode(*pattern, bytes));
  int w = 0, h = 0;
  // The header alone is enough: the pixel data is never looked at.
  ASSERT_TRUE(Png::ReadSize(bytes.data(), 24, w, h));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);

  std::vector<uint8_t> notIhdr = bytes;
  // Bytes 12 to 15 hold the first chunk's type, after the 8-byte signature and the 4-byte chunk
  // length.
  notIhdr[12] = 'X';
  const std::vector<uint8_t> garbage{'n', 'o', 't', ' ', 'p', 'n', 'g'};
  // No valid size is -1, so finding it again after the refusals shows that they wrote nothing to
  // the outputs.
  w = h = -1;
  // One byte short: the signature takes 8 bytes, the chunk's length and type 8, and the width and
  // height 8, which makes 24.
  EXPECT_FALSE(Png::ReadSize(bytes.data(), 23, w, h));
  EXPECT_FALSE(Png::ReadSize(notIhdr.data(), notIhdr.size(), w, h));
  EXPECT_FALSE(Png::ReadSize(garbage.data(), garbage.size(), w, h));
  EXPECT_FALSE(Png::ReadSize(nullptr, 0, w, h));
  EXPECT_EQ(w, -1);
  EXPECT_EQ(h, -1);

  // A width field beyond what a PNG allows is a broken header, not a negative size.
  std::vector<uint8_t> huge = bytes;
  // Byte 16 is the top byte of the big-endian width, so 5 becomes 0x80000005, above the PNG limit
  // of 2^31 - 1 and negative if read as a signed 32-bit number.
  huge[16] = 0x80;
  EXPECT_FALSE(Png::ReadSize(huge.data(), huge.size(), w, h));
}

TEST_F(PngTest, FailedWriteKeepsTheEarlierFile) {
  std::string path = (dir / "keep.png").string();
  const Texture& t = *pattern;
  ASSERT_TRUE(Png::WriteFile(path, t));
  auto before = std::filesystem::file_size(path);
  EXPECT_FALSE(Png::WriteFile(path, nullptr, 0, 0));
  // A folder where the temporary file would go makes the write itself fail.
  std::filesystem::create_directories(path + ".tmp");
  EXPECT_FALSE(Png::WriteFile(path, Texture(8, 8, Color32(9, 9, 9, 9))));
  EXPECT_EQ(std::filesystem::file_size(path), before);
  // An equal size does not prove equal content, so the file is read as well: width 5 is the first
  // picture's, where the refused one had 8.
  std::vector<Color32> px;
  int w = 0, h = 0;
  EXPECT_TRUE(Png::ReadFile(path, px, w, h));
  EXPECT_EQ(w, 5);
}

// Every way of encoding gives back the same pixels: both compressions, both byte orders, rows
// with padding between them; and the same input always gives the same bytes.
TEST_F(PngTest, EveryOptionAndByteOrderRoundTripsExactlyAndRepeatsItsBytes) {
  struct Case {
    const char* name;
    PngOptions options;
    PngByteOrder order;
    size_t padding;  // bytes after each row
  };
  const Case cases[] = {
      {"default RGBA", {}, PngByteOrder::RGBA, 0},
      {"fast RGBA", PngOptions::Fast(), PngByteOrder::RGBA, 0},
      {"fast ARGB", PngOptions::Fast(), PngByteOrder::ARGB, 0},
      {"default ARGB, padded rows", {}, PngByteOrder::ARGB, 12},
  };
  const Texture& t = *pattern;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The picture's rows take 5 * 4 = 20 bytes; with 12 bytes of padding the next row starts 32
    // bytes on.
    const size_t stride = static_cast<size_t>(t.width()) * 4 + c.padding;
    // The padding keeps this filler, so an encoder that ignored the stride would carry 0xEE into
    // the pixels and fail the comparison.
    std::vector<uint8_t> rows(stride * t.height(), 0xEE);
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        const Color32 p = t.GetPixel(x, y);
        uint8_t* at = rows.data() + y * stride + x * 4;
        const uint8_t rgba[4] = {p.r, p.g, p.b, p.a}, argb[4] = {p.a, p.r, p.g, p.b};
        std::copy_n(c.order == PngByteOrder::ARGB ? argb : rgba, 4, at);
      }
    std::vector<uint8_t> bytes, again;
    ASSERT_TRUE(Png::EncodeRows(rows.data(), stride, t.width(), t.height(), c.order, bytes, c.options));
    // The second run has the same input and options, so any difference in the bytes comes from the
    // encoder itself.
    ASSERT_TRUE(Png::EncodeRows(rows.data(), stride, t.width(), t.height(), c.order, again, c.options));
    EXPECT_EQ(bytes, again);
    std::vector<Color32> back;
    int w = 0, h = 0;
    ASSERT_TRUE(Png::Decode(bytes.data(), bytes.size(), back, w, h));
    EXPECT_EQ(w, t.width());
    EXPECT_EQ(h, t.height());
    EXPECT_EQ(back, t.GetPixels());
  }
  EXPECT_TRUE(errors.empty()) << errors.Text();
}

TEST_F(PngTest, WhatCannotBeEncodedIsRefusedWithALogLine) {
  // 256 bytes are more than the 64 that four rows of 16 need, so the rows below are refused for
  // their arguments and not for a short buffer.
  const std::vector<uint8_t> rows(64 * 4, 1);
  struct Case {
    const char* name;
    const uint8_t* data;
    size_t stride;
    int width, height;
    PngOptions options;
  };
  // Each row breaks one rule and keeps the other arguments valid. Four RGBA pixels need 16 bytes,
  // so a stride of 8 would make rows overlap, and zlib's levels end at 9.
  const Case cases[] = {
      {"no pixels", nullptr, 16, 4, 4, {}},
      {"no width", rows.data(), 16, 0, 4, {}},
      {"negative height", rows.data(), 16, 4, -1, {}},
      {"rows overlapping", rows.data(), 8, 4, 4, {}},
      {"zlib level 10", rows.data(), 16, 4, 4, {10, PngOptions::Filter::Sub}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture outlives the loop's passes, so without this the count of one would include lines
    // from earlier cases.
    errors.clear();
    // Starts with content, so the check for empty shows that a refused call clears its output
    // instead of leaving old bytes that could pass for a picture.
    std::vector<uint8_t> out{1, 2, 3};
    EXPECT_FALSE(Png::EncodeRows(c.data, c.stride, c.width, c.height, PngByteOrder::RGBA, out, c.options));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(errors.size(), 1u) << errors.Text();
  }
}

}  // namespace
}  // namespace engine
