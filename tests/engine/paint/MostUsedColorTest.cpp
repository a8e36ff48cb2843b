/*
 * Checks which colour MostUsedColor reports for a painting, given its mask and the value that
 * marks a texel as unpainted. Small hand-made rows pin down the rules one by one: what is skipped,
 * how alpha is treated and who wins a tie. A second test covers the other byte order and a mask of
 * the wrong size. The last one compares the result with a plain count, kept in a map, over 200
 * seeded random paintings, so a failing round can be repeated.
 */
#include "engine/paint/MostUsedColor.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "support/LogCapture.h"

using namespace engine;

namespace {

// Unpainted texels are recognised by the whole value, alpha included, so an opaque white texel
// would count as paint.
constexpr Color32 kNotPainted{255, 255, 255, 3};
constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A row of texels over a mask that is paintable except where `outside` says.
struct Row {
  PixelBuffer painted, mask;
  explicit Row(const std::vector<Color32>& texels, const std::vector<bool>& outside = {})
      : painted(static_cast<int>(texels.size()), 1), mask(static_cast<int>(texels.size()), 1) {
    for (size_t i = 0; i < texels.size(); ++i) {
      painted.SetPixel(static_cast<int>(i), 0, texels[i]);
      // `outside` may be shorter than the row, or empty; texels past its end are inside the mask.
      const bool out = i < outside.size() && outside[i];
      mask.SetPixel(static_cast<int>(i), 0, {255, 255, 255, static_cast<uint8_t>(out ? 0 : 255)});
    }
  }
};

}  // namespace

TEST(MostUsedColor, CountsPaintedTexelsInsideTheMaskOnly) {
  struct Case {
    const char* name;
    Row row;
    std::optional<Color32> expected;
  };
  const Color32 softRed{255, 0, 0, 90};
  // In the tie case the counts reach blue 1, red 1, red 2, blue 2: red is first to two and keeps
  // the win, although blue was seen first.
  const Case cases[] = {
      {"the majority wins", Row({kRed, kBlue, kBlue, kNotPainted}), kBlue},
      {"unpainted texels never count", Row({kRed, kNotPainted, kNotPainted, kNotPainted}), kRed},
      {"texels outside the mask never count", Row({kRed, kBlue, kBlue, kBlue}, {false, true, true, false}), kRed},
      {"alpha doesn't split a colour, which comes out opaque", Row({softRed, softRed, kBlue}), kRed},
      {"a tie goes to the colour that got there first", Row({kBlue, kRed, kRed, kBlue}), kRed},
      {"nothing painted gives no colour", Row({kNotPainted, kNotPainted}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MostUsedColor(c.row.painted, c.row.mask, kNotPainted), c.expected);
  }
}

TEST(MostUsedColor, ReadsProgressBuffersAndRefusesAMaskOfAnotherSize) {
  PixelBuffer progress(3, 1, PixelFormat::ARGB32);
  // Bare texels are known by their value, so the buffer has to hold that value before the single
  // painted texel is set.
  progress.Fill(kNotPainted);
  progress.SetPixel(2, 0, kBlue);
  Row full({kNotPainted, kNotPainted, kNotPainted});
  EXPECT_EQ(MostUsedColor(progress, full.mask, kNotPainted), kBlue);

  // Capturing starts after the valid call, so the message found below comes from the mismatched
  // one.
  test_support::LogCapture logged{LogLevel::Error};
  EXPECT_EQ(MostUsedColor(progress, PixelBuffer(2, 2), kNotPainted), std::nullopt);
  EXPECT_TRUE(logged.Contains("MostUsedColor")) << logged.Text();
}

// Strokes are long runs of one colour, so runs are counted at once: against a texel-by-texel count
// on paintings of runs of a few colours (so ties are common), holes in the mask, both byte orders.
TEST(MostUsedColor, RunsCountAsTexelByTexel) {
  std::mt19937 rng(4);
  // The two reds differ in alpha alone and must add up to one count, even where their runs meet.
  const Color32 palette[] = {kRed, kBlue, {255, 0, 0, 120}, {0, 200, 0, 255}, kNotPainted};
  for (int round = 0; round < 200; ++round) {
    const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 4);
    PixelBuffer painted(w, h, round % 2 ? PixelFormat::ARGB32 : PixelFormat::RGBA32), mask(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w;) {
        const Color32 c = palette[rng() % 5];
        // A run is 1 to 6 texels long, cut off at the row's end. This loop advances x itself,
        // which is why the outer loop has no increment.
        for (int end = std::min(w, x + 1 + static_cast<int>(rng() % 6)); x < end; ++x) {
          painted.SetPixel(x, y, c);
          // Holes are drawn per texel, about one in five, so they also fall in the middle of a
          // run. The mask's colour is arbitrary, since its alpha decides.
          mask.SetPixel(x, y, {9, 9, 9, static_cast<uint8_t>(rng() % 5 == 0 ? 0 : 255)});
        }
      }
    std::map<uint32_t, int> counts;
    std::optional<Color32> expected;
    int bestCount = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color32 p = painted.GetPixel(x, y);
        if (p == kNotPainted || mask.GetPixel(x, y).a == 0) continue;
        // The key leaves alpha out, which merges texels that differ in opacity.
        const int n = ++counts[uint32_t{p.r} | uint32_t{p.g} << 8 | uint32_t{p.b} << 16];
        // The strict comparison keeps the earlier leader on a tie: a colour takes over only when
        // its count passes the best so far, not when it equals it.
        if (n > bestCount) bestCount = n, expected = Color32{p.r, p.g, p.b, 255};
      }
    ASSERT_EQ(MostUsedColor(painted, mask, kNotPainted), expected) << "round " << round;
  }
}
