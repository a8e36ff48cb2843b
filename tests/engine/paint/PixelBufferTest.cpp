/*
 * Compares the integer pixel arithmetic with slower reference calculations, then checks how
 * PixelBuffer lays out channels, reads outside its bounds, refuses bad input and copies rows with
 * padding.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/paint/PixelBuffer.h"
#include "engine/paint/PixelMath.h"
#include "support/LogCapture.h"
#include "tests/engine/paint/PaintTestUtil.h"

using namespace engine;

// The kernels' division-free arithmetic against real division over its whole domain.
TEST(PixelMath, ExactOverTheWholeRange) {
  // 255 * 255 = 65025 is the largest product of two bytes, so the loop covers every such product.
  for (uint32_t x = 0; x <= 255u * 255u; ++x) ASSERT_EQ(pixel::Div255(x), painttest::RoundDiv255(x)) << x;
  std::mt19937 rng(5);
  for (int i = 0; i < 100000; ++i) {
    uint32_t a = rng(), b = rng(), f = rng() & 255;
    uint32_t four = pixel::Lerp256x4(a, b, f);
    // The packed lerp must give each byte what the single-channel one gives; a carry leaking into
    // a neighbouring byte would show here.
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ((four >> (8 * k)) & 255, pixel::Lerp256((a >> (8 * k)) & 255, (b >> (8 * k)) & 255, f));
  }
}

TEST(PixelBuffer, ChannelOrderAndRefusedSizes) {
  PixelBuffer rgba(2, 2), argb(2, 2, PixelFormat::ARGB32);
  rgba.SetPixel(1, 1, {1, 2, 3, 4});
  argb.SetPixel(1, 1, {1, 2, 3, 4});
  // At four bytes a pixel, index 4 is the first byte of the pixel at x = 1.
  EXPECT_EQ(rgba.row(1)[4], 1);
  EXPECT_EQ(argb.row(1)[4], 4);
  EXPECT_EQ(argb.row(1)[5], 1);
  EXPECT_EQ(argb.GetPixel(1, 1), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(rgba.GetPixel(5, 5), Color32{});  // outside reads as clear, never past the buffer

  test_support::LogCapture log{engine::LogLevel::Error};
  EXPECT_TRUE(PixelBuffer(0, 10).empty());
  EXPECT_TRUE(PixelBuffer(kMaxPixelBufferSide + 1, 1).empty());
  EXPECT_TRUE(PixelBuffer::FromRGBA(2, 2, nullptr, 8).empty());
  // Each refused buffer logs exactly one error.
  EXPECT_EQ(log.size(), 3u);

  const uint8_t src[] = {1, 2, 3, 4, 9, 9, 5, 6, 7, 8, 9, 9};  // rows of one pixel, 6 bytes apart
  PixelBuffer b = PixelBuffer::FromRGBA(1, 2, src, 6);
  EXPECT_EQ(b.GetPixel(0, 1), (Color32{5, 6, 7, 8}));
}
