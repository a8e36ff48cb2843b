#include "engine/paint/MostUsedColor.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using namespace engine;

namespace {

constexpr Color32 kNotPainted{255, 255, 255, 3};
constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A row of texels over a mask that is paintable except where `outside` says.
struct Row {
  PixelBuffer painted, mask;
  explicit Row(const std::vector<Color32>& texels, const std::vector<bool>& outside = {})
      : painted(static_cast<int>(texels.size()), 1), mask(static_cast<int>(texels.size()), 1) {
    for (size_t i = 0; i < texels.size(); ++i) {
      painted.SetPixel(static_cast<int>(i), 0, texels[i]);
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
  progress.Fill(kNotPainted);
  progress.SetPixel(2, 0, kBlue);
  Row full({kNotPainted, kNotPainted, kNotPainted});
  EXPECT_EQ(MostUsedColor(progress, full.mask, kNotPainted), kBlue);

  test_support::LogCapture logged{LogLevel::Error};
  EXPECT_EQ(MostUsedColor(progress, PixelBuffer(2, 2), kNotPainted), std::nullopt);
  EXPECT_TRUE(logged.Contains("MostUsedColor")) << logged.Text();
}
