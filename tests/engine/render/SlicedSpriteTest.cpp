#include "RenderFixture.h"
#include "engine/render/SlicedSpriteRenderer.h"

namespace engine::testing {
namespace {
class SlicedSpriteTest : public RenderFixture {};
}  // namespace

// A 30 x 30 image with a 10 px red frame round a blue middle, drawn 100 x 60 px large: the frame
// stays 10 px thick on every side and the middle stretches.
TEST_F(SlicedSpriteTest, CornersAndEdgesKeepTheirThicknessWhileTheMiddleStretches) {
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  auto tex = Texture::Create(30, 30, red);
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) tex->SetPixel(x, y, blue);
  tex->SetFilterMode(FilterMode::Point);
  MakeCamera();
  GameObject* go = world_->CreateGameObject("panel");
  auto* s = go->AddComponent<SlicedSpriteRenderer>();
  s->sprite = Sprite::Create(tex);
  s->border = {10, 10, 10, 10};
  s->size = {1.0f, 0.6f};
  FrameAndRead();
  const int cx = kScreenW / 2, cy = kScreenH / 2;
  EXPECT_EQ(ScreenAt(cx, cy), blue);
  EXPECT_EQ(ScreenAt(cx - 50 + 5, cy), red);    // left edge, 10 px thick
  EXPECT_EQ(ScreenAt(cx - 50 + 15, cy), blue);  // just inside it
  EXPECT_EQ(ScreenAt(cx, cy + 30 - 5), red);    // top edge
  EXPECT_EQ(ScreenAt(cx, cy + 30 - 15), blue);
  EXPECT_EQ(ScreenAt(cx + 50 - 5, cy - 30 + 5), red);  // corner
  EXPECT_EQ(ScreenAt(cx - 50 - 3, cy), kBackground32);
  // Smaller than its borders: the frame shrinks instead of folding over.
  s->size = {0.1f, 0.1f};
  auto g = s->MakeGrid();
  EXPECT_LE(g.x[1], g.x[2]);
  EXPECT_LE(g.y[1], g.y[2]);
}

}  // namespace engine::testing
