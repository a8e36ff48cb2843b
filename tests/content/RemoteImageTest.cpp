/*
 * Checks that DecodeRemoteImage turns down a picture wider or taller than
 * Consts::kRemoteImageMaxSide and leaves the target texture untouched. PngOf makes real PNG files
 * of chosen sizes, so the limit is tried at the cap and one pixel past it on each side.
 */
#include "content/loader/RemoteImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/loader/Consts.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"

namespace ZLK::Loader {
namespace {

std::string PngOf(int w, int h) {
  std::vector<engine::Color32> pixels(static_cast<size_t>(w) * h, engine::Color32{10, 20, 30, 255});
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(engine::Png::Encode(pixels.data(), w, h, bytes));
  return {bytes.begin(), bytes.end()};
}

TEST(RemoteImage, PicturesOverTheCapAreRefusedBeforeDecoding) {
  const int cap = Consts::kRemoteImageMaxSide;
  struct Case {
    int w, h;
    bool decoded;
  } cases[] = {{cap, 1, true}, {1, cap, true}, {cap + 1, 1, false}, {1, cap + 1, false}, {3, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The 1x1 start is what a refusal must leave behind.
    engine::Texture texture(1, 1);
    test_support::LogCapture log;
    EXPECT_EQ(DecodeRemoteImage(PngOf(c.w, c.h), texture), c.decoded);
    EXPECT_EQ(texture.width(), c.decoded ? c.w : 1) << "a refused picture leaves the texture as it was";
    if (!c.decoded) {
      EXPECT_TRUE(log.Contains("unreasonable size")) << log.Text();
    }
  }
  engine::Texture texture(1, 1);
  test_support::LogCapture log;
  EXPECT_FALSE(DecodeRemoteImage("<html>not a picture</html>", texture));
  // The app's own art keeps the larger cap.
  std::string wide = PngOf(cap + 1, 1);
  // The same width, one past the cap, decodes through Png directly, so the limit belongs to the
  // remote path alone.
  EXPECT_TRUE(engine::Png::DecodeInto(texture, reinterpret_cast<const uint8_t*>(wide.data()), wide.size()));
}

}  // namespace
}  // namespace ZLK::Loader
