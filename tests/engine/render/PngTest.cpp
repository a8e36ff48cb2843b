#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Png.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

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
  std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
  std::vector<uint8_t> garbage{'n', 'o', 't', ' ', 'p', 'n', 'g'};
  Texture target(2, 2, Color32(1, 2, 3, 4));
  EXPECT_FALSE(Png::DecodeInto(target, truncated.data(), truncated.size()));
  EXPECT_FALSE(Png::DecodeInto(target, garbage.data(), garbage.size()));
  EXPECT_FALSE(Png::DecodeInto(target, nullptr, 0));
  EXPECT_EQ(target.width(), 2);
  EXPECT_EQ(target.GetPixel(1, 1), Color32(1, 2, 3, 4));
  EXPECT_EQ(Png::LoadTexture((dir / "missing.png").string()), nullptr);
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
  notIhdr[12] = 'X';
  const std::vector<uint8_t> garbage{'n', 'o', 't', ' ', 'p', 'n', 'g'};
  w = h = -1;
  EXPECT_FALSE(Png::ReadSize(bytes.data(), 23, w, h));
  EXPECT_FALSE(Png::ReadSize(notIhdr.data(), notIhdr.size(), w, h));
  EXPECT_FALSE(Png::ReadSize(garbage.data(), garbage.size(), w, h));
  EXPECT_FALSE(Png::ReadSize(nullptr, 0, w, h));
  EXPECT_EQ(w, -1);
  EXPECT_EQ(h, -1);

  // A width field beyond what a PNG allows is a broken header, not a negative size.
  std::vector<uint8_t> huge = bytes;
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
  std::vector<Color32> px;
  int w = 0, h = 0;
  EXPECT_TRUE(Png::ReadFile(path, px, w, h));
  EXPECT_EQ(w, 5);
}

}  // namespace
}  // namespace engine
