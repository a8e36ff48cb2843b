#include <gtest/gtest.h>

#include <random>

#include "engine/paint/BrushStamp.h"
#include "engine/paint/CoverageMask.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/ReadBack.h"
#include "support/LogCapture.h"
#include "tests/engine/paint/PaintTestUtil.h"

using namespace engine;

namespace {

constexpr Color32 kNotPainted{255, 255, 255, 3};  // (1, 1, 1, 0.01) at 8 bits
constexpr int kGreenBelow = 50;

PixelBuffer OpaqueMask(int w, int h) {
  PixelBuffer m(w, h);
  m.Fill({0, 0, 0, 255});
  return m;
}

// Progress buffer of one texel per colour, read back from an RGBA buffer.
PixelBuffer ProgressOf(const std::vector<Color32>& texels) {
  PixelBuffer painted(static_cast<int>(texels.size()), 1);
  for (size_t i = 0; i < texels.size(); ++i) painted.SetPixel(static_cast<int>(i), 0, texels[i]);
  PixelBuffer progress;
  EXPECT_TRUE(ReadBack(painted, progress));
  return progress;
}

}  // namespace

TEST(ReadBack, WritesAlphaRedGreenBlueInMemoryOrder) {
  PixelBuffer painted(3, 2);
  painted.SetPixel(2, 1, {10, 20, 30, 40});
  PixelBuffer progress;
  ASSERT_TRUE(ReadBack(painted, progress));
  EXPECT_EQ(progress.format(), PixelFormat::ARGB32);
  const uint8_t* p = progress.row(1) + 2 * 4;
  EXPECT_EQ((std::vector<uint8_t>{p[0], p[1], p[2], p[3]}), (std::vector<uint8_t>{40, 10, 20, 30}));
  EXPECT_EQ(progress.GetPixel(2, 1), (Color32{10, 20, 30, 40}));

  test_support::LogCapture log{engine::LogLevel::Error};
  EXPECT_FALSE(ReadBack(PixelBuffer(3, 2, PixelFormat::ARGB32), progress));
  EXPECT_EQ(progress.GetPixel(2, 1), (Color32{10, 20, 30, 40}));  // left as it was
  EXPECT_EQ(log.size(), 1u);
}

// A read-back of a rectangle changes only that rectangle; a progress buffer that doesn't fit the
// painting yet is read whole, so it never keeps texels that were never read.
TEST(ReadBack, ARectangleLeavesTheRestAsItWas) {
  std::mt19937 rng(7);
  const PixelBuffer painted = painttest::RandomImage(rng, 70, 9);
  PixelBuffer progress(70, 9, PixelFormat::ARGB32);
  progress.Fill({1, 2, 3, 4});
  const IntRect rect{5, 2, 60, 4};
  ASSERT_TRUE(ReadBack(painted, progress, rect));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 70; ++x) {
      const bool inside = x >= rect.x && x < rect.xMax() && y >= rect.y && y < rect.yMax();
      const Color32 expected = inside ? painted.GetPixel(x, y) : Color32{1, 2, 3, 4};
      ASSERT_EQ(progress.GetPixel(x, y), expected) << x << "," << y;
    }
  ASSERT_TRUE(ReadBack(painted, progress, {60, 7, 40, 40}));  // clipped to the buffer
  EXPECT_EQ(progress.GetPixel(69, 8), painted.GetPixel(69, 8));

  PixelBuffer fresh;
  ASSERT_TRUE(ReadBack(painted, fresh, {0, 0, 1, 1}));
  PixelBuffer whole;
  ReadBack(painted, whole);
  EXPECT_EQ(std::vector<uint8_t>(fresh.data(), fresh.data() + fresh.stride() * 9),
            std::vector<uint8_t>(whole.data(), whole.data() + whole.stride() * 9));
}

// Which texels count as painted: any byte off the not-painted colour in the colour modes (so
// pure red, yellow, blue and white strokes count), green below the threshold in the green modes.
TEST(CoverageMask, PaintedTestsAtTheirBoundaries) {
  struct Case {
    const char* name;
    PaintedTest test;
    Color32 texel;
    bool counts;
  };
  const Case cases[] = {
      {"not-painted colour", PaintedTest::Channels, kNotPainted, false},
      {"red", PaintedTest::Channels, {255, 0, 0, 255}, true},
      {"yellow", PaintedTest::Channels, {255, 255, 0, 255}, true},
      {"blue", PaintedTest::Channels, {0, 0, 255, 255}, true},
      {"white stroke", PaintedTest::Channels, {255, 255, 255, 255}, true},
      {"alpha one off", PaintedTest::Channels, {255, 255, 255, 4}, true},
      {"red one off", PaintedTest::Channels, {254, 255, 255, 3}, true},
      {"green 49", PaintedTest::Green, {255, 49, 255, 255}, true},
      {"green 50", PaintedTest::Green, {255, 50, 255, 255}, false},
      {"green 0, rest anything", PaintedTest::Green, {0, 0, 0, 0}, true},
      {"green mode ignores other channels", PaintedTest::Green, {0, 255, 0, 255}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoverageMask mask = CoverageMask::Build(OpaqueMask(1, 1), 1, 1);
    EXPECT_EQ(mask.CountPainted(ProgressOf({c.texel}), c.test, kNotPainted, kGreenBelow), c.counts ? 1 : 0);
    EXPECT_EQ(mask.remaining(), c.counts ? 0 : 1);
  }
  EXPECT_EQ(PaintedTestFor(CompositeMode::AlphaToTexture), PaintedTest::Green);
  EXPECT_EQ(PaintedTestFor(CompositeMode::TextureToAlpha), PaintedTest::Green);
  EXPECT_EQ(PaintedTestFor(CompositeMode::OnlyColor), PaintedTest::Channels);
  EXPECT_EQ(PaintedTestFor(CompositeMode::ColorAndTexture), PaintedTest::Channels);
}

// A texel counts once; painting it back to the not-painted colour never lowers the count, and
// texels outside the mask never count.
TEST(CoverageMask, CountsEachTexelOnceAndNeverFalls) {
  PixelBuffer maskImage = OpaqueMask(4, 1);
  maskImage.SetPixel(3, 0, {0, 0, 0, 0});
  CoverageMask mask = CoverageMask::Build(maskImage, 4, 1);
  EXPECT_EQ(mask.paintable(), 3);
  const Color32 red{255, 0, 0, 255};
  EXPECT_EQ(mask.CountPainted(ProgressOf({red, kNotPainted, kNotPainted, red}), PaintedTest::Channels, kNotPainted,
                              kGreenBelow),
            1);
  EXPECT_EQ(
      mask.CountPainted(ProgressOf({red, red, kNotPainted, red}), PaintedTest::Channels, kNotPainted, kGreenBelow), 1);
  EXPECT_EQ(mask.CountPainted(ProgressOf({kNotPainted, kNotPainted, kNotPainted, red}), PaintedTest::Channels,
                              kNotPainted, kGreenBelow),
            0);
  EXPECT_EQ(mask.remaining(), 1);
  EXPECT_EQ(mask.CountPainted(ProgressOf({red, red, red, red}), PaintedTest::Channels, kNotPainted, kGreenBelow), 1);
  EXPECT_EQ(mask.remaining(), 0);
  EXPECT_EQ(mask.CountPainted(ProgressOf({red, red, red, red}), PaintedTest::Channels, kNotPainted, kGreenBelow), 0);
}

// The block-skipping scan against a plain loop, for sizes that aren't whole blocks and flags in
// every state.
TEST(CoverageMask, ScanMatchesPlainLoop) {
  std::mt19937 rng(20);
  for (int w : {1, 7, 8, 9, 63, 130}) {
    for (PaintedTest test : {PaintedTest::Channels, PaintedTest::Green}) {
      SCOPED_TRACE(::testing::Message() << "width " << w << " test " << static_cast<int>(test));
      const int h = 5;
      PixelBuffer maskImage = painttest::RandomImage(rng, w, h);
      for (int i = 0; i < w * h / 2; ++i)
        maskImage.SetPixel(static_cast<int>(rng() % w), static_cast<int>(rng() % h), {0, 0, 0, 0});
      CoverageMask mask = CoverageMask::Build(maskImage, w, h);
      std::vector<uint8_t> flags = mask.flags();
      for (int round = 0; round < 3; ++round) {
        PixelBuffer painted = painttest::RandomImage(rng, w, h);
        for (int i = 0; i < w * h * 3 / 4; ++i)
          painted.SetPixel(static_cast<int>(rng() % w), static_cast<int>(rng() % h), kNotPainted);
        PixelBuffer progress;
        ReadBack(painted, progress);
        int expected = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            Color32 c = painted.GetPixel(x, y);
            bool isPainted = test == PaintedTest::Green ? c.g < kGreenBelow : !(c == kNotPainted);
            if (flags[i] && isPainted) flags[i] = 0, ++expected;
          }
        EXPECT_EQ(mask.CountPainted(progress, test, kNotPainted, kGreenBelow), expected);
        EXPECT_EQ(mask.flags(), flags);
      }
    }
  }
}

// The count over a rectangle of the painted RGBA bytes against a plain loop over the same texels:
// rectangles at every offset and width around the scan's blocks, both tests, flags outside the
// rectangle untouched.
TEST(CoverageMask, RectangleScanOfThePaintingMatchesPlainLoop) {
  std::mt19937 rng(21);
  const int w = 150, h = 6;
  for (PaintedTest test : {PaintedTest::Channels, PaintedTest::Green}) {
    PixelBuffer maskImage = painttest::RandomImage(rng, w, h);
    for (int i = 0; i < w * h / 3; ++i)
      maskImage.SetPixel(static_cast<int>(rng() % w), static_cast<int>(rng() % h), {0, 0, 0, 0});
    CoverageMask mask = CoverageMask::Build(maskImage, w, h);
    std::vector<uint8_t> flags = mask.flags();
    for (IntRect rect :
         {IntRect{0, 0, w, h}, IntRect{0, 1, w, 2}, IntRect{1, 0, 64, h}, IntRect{3, 2, 63, 3}, IntRect{10, 0, 65, 1},
          IntRect{149, 5, 1, 1}, IntRect{70, 3, 129, 1}, IntRect{-5, -5, 20, 9}}) {
      SCOPED_TRACE(::testing::Message() << "test " << static_cast<int>(test) << " rect " << rect.x << "," << rect.y
                                        << " " << rect.width << "x" << rect.height);
      PixelBuffer painted = painttest::RandomImage(rng, w, h);
      for (int i = 0; i < w * h * 3 / 4; ++i)
        painted.SetPixel(static_cast<int>(rng() % w), static_cast<int>(rng() % h), kNotPainted);
      const IntRect inside = IntRect::Intersect(rect, painted.bounds());
      int expected = 0;
      for (int y = inside.y; y < inside.yMax(); ++y)
        for (int x = inside.x; x < inside.xMax(); ++x) {
          size_t i = static_cast<size_t>(y) * w + x;
          Color32 c = painted.GetPixel(x, y);
          bool isPainted = test == PaintedTest::Green ? c.g < kGreenBelow : !(c == kNotPainted);
          if (flags[i] && isPainted) flags[i] = 0, ++expected;
        }
      EXPECT_EQ(mask.CountPaintedIn(painted, rect, test, kNotPainted, kGreenBelow), expected);
      EXPECT_EQ(mask.flags(), flags);
    }
  }
}

// With textures scaled against the mask, the flags come from the mask at the scaled size: as many
// as the scaled texture has texels, each from the mask texel under its centre.
TEST(CoverageMask, ScaledPartsTakeFlagsFromTheResampledMask) {
  PixelBuffer maskImage(4, 4);
  maskImage.Fill({0, 0, 0, 255}, {0, 0, 2, 4});  // left half paintable
  for (auto [w, h] : {std::pair{8, 8}, std::pair{2, 2}, std::pair{6, 3}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    CoverageMask mask = CoverageMask::Build(maskImage, w, h);
    ASSERT_EQ(mask.flags().size(), static_cast<size_t>(w * h));
    EXPECT_EQ(mask.paintable(), w * h / 2);
    EXPECT_EQ(mask.flags()[0], 1);
    EXPECT_EQ(mask.flags()[static_cast<size_t>(w - 1)], 0);
  }
}

TEST(CoverageMask, BadBuffersCountNothing) {
  test_support::LogCapture log{engine::LogLevel::Error};
  EXPECT_TRUE(CoverageMask::Build(PixelBuffer{}, 4, 4).empty());
  EXPECT_TRUE(CoverageMask::Build(OpaqueMask(4, 4), 0, 4).empty());
  CoverageMask mask = CoverageMask::Build(OpaqueMask(4, 4), 4, 4);
  PixelBuffer red(4, 4);
  red.Fill({255, 0, 0, 255});
  EXPECT_EQ(mask.CountPainted(red, PaintedTest::Channels, kNotPainted, kGreenBelow), 0);  // RGBA, not a read-back
  PixelBuffer small(2, 4, PixelFormat::ARGB32);
  EXPECT_EQ(mask.CountPainted(small, PaintedTest::Channels, kNotPainted, kGreenBelow), 0);
  PixelBuffer readBack;
  ReadBack(red, readBack);
  EXPECT_EQ(mask.CountPaintedIn(readBack, red.bounds(), PaintedTest::Channels, kNotPainted, kGreenBelow), 0);
  EXPECT_EQ(mask.CountPaintedIn(PixelBuffer(4, 2), {0, 0, 4, 2}, PaintedTest::Channels, kNotPainted, kGreenBelow), 0);
  EXPECT_EQ(mask.remaining(), 16);
  EXPECT_GE(log.size(), 6u);
}

// The whole path: a white stroke on a part whose not-painted colour is nearly clear white counts.
TEST(CoverageMask, WhiteStrokeOnWhitePartCounts) {
  PaintSurface surface(50, 50, Color32::From({1, 1, 1, 0.01f}));
  ASSERT_EQ(surface.painted().GetPixel(0, 0), kNotPainted);
  PixelBuffer dot(10, 10);
  dot.Fill({255, 255, 255, 255});
  Brush brush(dot, {0.5f, 0.5f}, 100);
  QuadFit fit = QuadFit::Make({0, 0, 0}, Quat{}, {0.5f, 0.5f, 1}, 50, 50);
  StampBrush(surface, brush, fit, {{0, 0, 0}, Quat{}, {1, 1, 1}}, {255, 255, 255, 255});
  PixelBuffer progress;
  ReadBack(surface.painted(), progress);
  CoverageMask mask = CoverageMask::Build(OpaqueMask(50, 50), 50, 50);
  EXPECT_EQ(mask.CountPainted(progress, PaintedTest::Channels, kNotPainted, kGreenBelow), 100);
}
