#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

TEST(Texture, DirtyRectanglesGrowToCoverEveryWrite) {
  Texture t(64, 32);
  t.Upload(nullptr);  // no GPU: nothing is sent, the texture stays dirty
  EXPECT_EQ(t.dirtyRect(), (IntRect{0, 0, 64, 32}));

  Texture u(64, 32);
  std::vector<Color32> patch(4 * 2, kRed);
  EXPECT_TRUE(u.SetPixels({10, 5, 4, 2}, patch.data(), patch.size()));
  EXPECT_EQ(u.GetPixel(13, 6), kRed);
  EXPECT_EQ(u.GetPixel(14, 6), Color32{});
  EXPECT_EQ(u.dirtyRect(), (IntRect{0, 0, 64, 32}));  // a new texture is dirty whole
  // Writes past the edge are clipped, in the pixels and in what is marked.
  u.SetPixels({62, 30, 4, 2}, patch.data(), patch.size());
  EXPECT_EQ(u.GetPixel(63, 31), kRed);
  EXPECT_EQ(u.GetPixel(100, 100), kRed);  // reads clamp to the edge
  u.SetPixel(-1, 0, kGreen);              // ignored
}

TEST(Texture, BadInputLogsAndChangesNothing) {
  test_support::LogCapture lines;
  Texture t(4, 4, kBlue);
  EXPECT_FALSE(t.SetPixels(std::vector<Color32>(15, kRed)));
  std::vector<Color32> three(3, kRed);
  EXPECT_FALSE(t.SetPixels({0, 0, 2, 2}, three.data(), three.size()));
  EXPECT_EQ(t.GetPixel(0, 0), kBlue);
  Texture zero(0, -3);
  EXPECT_EQ(zero.width(), 1);
  EXPECT_EQ(zero.height(), 1);
  EXPECT_EQ(lines.size(), 3u);
}

// The first uploads of a frame share a budget, but a texture larger than it, drawn after something
// new in every frame, gets in after one frame of waiting instead of never.
TEST(Texture, AFirstUploadOverTheBudgetWaitsOneFrameAtMost) {
  const int side = 1200;  // 5.8 MB, over the 4 MB of a frame
  ASSERT_GT(size_t{side} * side * sizeof(Color32), Texture::kFirstUploadBytesPerFrame);
  Texture big(side, side, kRed);
  std::vector<bool> drawn;
  for (int frame = 0; frame < 3; ++frame) {
    Texture::StartUploadFrame();
    Texture small(8, 8, kBlue);  // new in every frame, drawn first
    EXPECT_TRUE(small.TakeFirstUploadBudget());
    drawn.push_back(big.TakeFirstUploadBudget());
    if (drawn.back()) break;
  }
  EXPECT_EQ(drawn, (std::vector<bool>{false, true}));

  // Within the frame it was held back in, a second draw of it waits too.
  Texture other(side, side, kGreen);
  Texture::StartUploadFrame();
  Texture first(8, 8, kBlue);
  EXPECT_TRUE(first.TakeFirstUploadBudget());
  EXPECT_FALSE(other.TakeFirstUploadBudget());
  EXPECT_FALSE(other.TakeFirstUploadBudget());
  // Alone in its frame it goes as before, whatever its size.
  Texture alone(side, side, kGreen);
  Texture::StartUploadFrame();
  EXPECT_TRUE(alone.TakeFirstUploadBudget());
}

// Pixels at one unit per texel so each texel is a 100-pixel block on screen.
class TextureOnScreen : public RenderFixture {};

TEST_F(TextureOnScreen, OnlyTheMarkedRectangleIsSentAgain) {
  MakeCamera();
  auto tex = Texture::Create(100, 100, kRed);
  MakeSprite(tex, {0, 0, 0});  // texel (x, y) at screen (50 + x, 100 + y)
  FrameAndRead();
  EXPECT_EQ(tex->uploadCount(), 1);
  EXPECT_EQ(tex->lastUploadRect(), (IntRect{0, 0, 100, 100}));

  // A direct write outside the marked rectangle must not reach the GPU; the marked one must.
  Color32* px = tex->mutablePixels();
  px[90 * 100 + 90] = kGreen;
  for (int y = 10; y < 20; ++y)
    for (int x = 20; x < 40; ++x) px[y * 100 + x] = kBlue;
  tex->MarkDirty({20, 10, 20, 10});
  FrameAndRead();
  EXPECT_EQ(tex->uploadCount(), 2);
  EXPECT_EQ(tex->lastUploadRect(), (IntRect{20, 10, 20, 10}));
  EXPECT_EQ(ScreenAt(50 + 25, 100 + 15), kBlue);
  EXPECT_EQ(ScreenAt(50 + 45, 100 + 15), kRed);
  EXPECT_EQ(ScreenAt(50 + 90, 100 + 90), kRed);

  // Nothing changed: nothing sent.
  FrameAndRead();
  EXPECT_EQ(tex->uploadCount(), 2);
}

TEST_F(TextureOnScreen, AnUnreadableTextureFreesItsCpuCopyOnceUploaded) {
  MakeCamera();
  auto art = Texture::Adopt(100, 100, std::vector<Color32>(100 * 100, kRed));
  art->SetReadable(false);
  auto kept = Texture::Create(100, 100, kBlue);
  MakeSprite(art, {0, 0, 0});
  MakeSprite(kept, {-1, -1, 0});  // texel (x, y) at screen (x, 50 + y)
  FrameAndRead();
  EXPECT_FALSE(art->hasCpuCopy());
  EXPECT_EQ(art->pixels(), nullptr);
  EXPECT_TRUE(kept->hasCpuCopy());
  EXPECT_EQ(kept->GetPixel(5, 5), kBlue);

  // Still drawn from the GPU copy, frame after frame, with nothing sent again.
  FrameAndRead();
  EXPECT_EQ(art->uploadCount(), 1);
  EXPECT_EQ(ScreenAt(50 + 60, 100 + 60), kRed);
  EXPECT_EQ(ScreenAt(10, 60), kBlue);

  // A read of the freed copy logs once and sees clear pixels instead of crashing.
  {
    test_support::LogCapture lines;
    EXPECT_EQ(art->GetPixel(3, 3), Color32{});
    EXPECT_EQ(art->GetPixels({0, 0, 2, 2}), std::vector<Color32>(4));
    EXPECT_EQ(lines.size(), 1u);
  }

  // A whole write brings the pixels back until they are on the GPU again.
  EXPECT_TRUE(art->SetPixels(std::vector<Color32>(100 * 100, kGreen)));
  FrameAndRead();
  EXPECT_EQ(ScreenAt(50 + 60, 100 + 60), kGreen);
  EXPECT_FALSE(art->hasCpuCopy());
}

TEST(Texture, AdoptTakesThePixelsOrFallsBackToClear) {
  auto t = Texture::Adopt(2, 1, {kRed, kGreen});
  EXPECT_EQ(t->GetPixel(1, 0), kGreen);
  EXPECT_EQ(t->dirtyRect(), (IntRect{0, 0, 2, 1}));
  test_support::LogCapture lines;
  auto bad = Texture::Adopt(3, 3, {kRed});
  EXPECT_EQ(bad->width(), 3);
  EXPECT_EQ(bad->GetPixel(2, 2), Color32{});
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(TextureOnScreen, FilterModeDecidesHowTexelsBlendWhenMagnified) {
  MakeCamera();
  auto tex = Texture::Create(2, 1);
  tex->SetPixel(0, 0, kRed);
  tex->SetPixel(1, 0, kGreen);
  SpriteRenderer* sr = MakeSprite(tex, {0, 0, 0}, {0.5f, 0.5f}, 0.01f);  // 2x1 texels over 200x100 px
  tex->SetFilterMode(FilterMode::Point);
  FrameAndRead();
  EXPECT_EQ(ScreenAt(98, 150), kRed);
  EXPECT_EQ(ScreenAt(102, 150), kGreen);
  tex->SetFilterMode(FilterMode::Bilinear);
  FrameAndRead();
  Color32 mid = ScreenAt(100, 150);
  EXPECT_GT(mid.r, 90);
  EXPECT_GT(mid.g, 90);
  (void)sr;
}

}  // namespace
// Opacity is learnt from what each upload sends: a whole upload decides it, a partial one can only
// take it away (the rest of the texture is not looked at again).
TEST_F(TextureOnScreen, OpacityFollowsWhatEachUploadSends) {
  MakeCamera();
  auto tex = Texture::Create(100, 100, kRed);
  MakeSprite(tex, {0, 0, 0});
  EXPECT_FALSE(tex->opaque()) << "nothing known before the first upload";
  struct Step {
    const char* name;
    IntRect rect;  // written and marked
    uint8_t alpha;
    bool opaque;
  };
  const Step steps[] = {
      {"first whole upload, all opaque", {0, 0, 100, 100}, 255, true},
      {"a part stays opaque", {10, 10, 5, 5}, 255, true},
      {"one translucent texel", {42, 7, 1, 1}, 254, false},
      {"a part cannot make it opaque again", {42, 7, 1, 1}, 255, false},
      {"a whole upload can", {0, 0, 100, 100}, 255, true},
      {"all clear", {0, 0, 100, 100}, 0, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Color32* px = tex->mutablePixels();
    for (int y = s.rect.y; y < s.rect.yMax(); ++y)
      for (int x = s.rect.x; x < s.rect.xMax(); ++x) px[y * 100 + x] = Color32(255, 0, 0, s.alpha);
    tex->MarkDirty(s.rect);
    FrameAndRead();
    EXPECT_EQ(tex->lastUploadRect(), s.rect);
    EXPECT_EQ(tex->opaque(), s.opaque);
  }
}

}  // namespace engine::testing
