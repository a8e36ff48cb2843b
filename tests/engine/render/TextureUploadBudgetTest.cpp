#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// New textures share a per-frame budget of first uploads; the first of a frame always goes, and
// one that had to wait goes in the next frame even when smaller ones come before it again.
TEST(TextureUploadBudget, ABigTextureWaitsAtMostOneFrameBehindSmallerOnes) {
  auto small = Texture::Create(16, 16);
  auto other = Texture::Create(16, 16);
  // Over the budget by itself (4 bytes a texel).
  auto big = Texture::Create(1100, 1100);
  ASSERT_GT(static_cast<size_t>(1100) * 1100 * 4, Texture::kFirstUploadBytesPerFrame);

  Texture::StartUploadFrame();
  EXPECT_TRUE(small->TakeFirstUploadBudget());
  EXPECT_FALSE(big->TakeFirstUploadBudget()) << "over what is left of this frame";

  Texture::StartUploadFrame();
  EXPECT_TRUE(other->TakeFirstUploadBudget());
  EXPECT_TRUE(big->TakeFirstUploadBudget()) << "it waited a frame: it goes now";

  // Alone in a frame it always goes.
  auto big2 = Texture::Create(1100, 1100);
  Texture::StartUploadFrame();
  EXPECT_TRUE(big2->TakeFirstUploadBudget());
}

}  // namespace
}  // namespace engine
