#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Draws a render texture as a quad, as other modules draw through the generic interface.
class RenderTextureQuad : public Renderable {
 public:
  RenderTexture* texture = nullptr;
  Vec2 size{1, 1};
  void Draw(DrawList& list) override {
    const Mat4& m = transform()->localToWorld();
    float hx = size.x / 2, hy = size.y / 2;
    RenderVertex v[4] = {{m.MultiplyPoint({-hx, -hy, 0}), {255, 255, 255, 255}, {0, 0}},
                         {m.MultiplyPoint({hx, -hy, 0}), {255, 255, 255, 255}, {1, 0}},
                         {m.MultiplyPoint({hx, hy, 0}), {255, 255, 255, 255}, {1, 1}},
                         {m.MultiplyPoint({-hx, hy, 0}), {255, 255, 255, 255}, {0, 1}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(texture, v, 4, kQuad, 6);
  }
  Bounds bounds() const override { return {transform()->position(), {size.x / 2, size.y / 2, 0}}; }
};

// 40x20 target; the camera shows 100 pixels a unit with world (0, 0) at its centre.
class RenderTextureTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    rt = std::make_unique<RenderTexture>(40, 20);
    cam = MakeCamera(0.1f);
    cam->targetTexture = rt.get();
    cam->backgroundColor = Color(1, 1, 1, 1);
    // Red 10x10 in the target's lower-left corner.
    corner = MakeSprite(Solid(kRed, 10, 10), {-0.2f, -0.1f, 0}, {0, 0});
  }
  void TearDown() override {
    cam->targetTexture = nullptr;
    RenderFixture::TearDown();
    rt.reset();
  }
  Color32 At(const std::vector<Color32>& px, int x, int y) { return px[static_cast<size_t>(y) * rt->width() + x]; }

  std::unique_ptr<RenderTexture> rt;
  Camera* cam = nullptr;
  SpriteRenderer* corner = nullptr;
};

TEST_F(RenderTextureTest, ReadBackHasTheBottomRowFirstAndLeavesTheScreenAlone) {
  FrameAndRead();
  std::vector<Color32> px;
  ASSERT_TRUE(rt->ReadPixels(px));
  ASSERT_EQ(px.size(), 40u * 20u);
  EXPECT_EQ(At(px, 0, 0), kRed);
  EXPECT_EQ(At(px, 9, 9), kRed);
  EXPECT_EQ(At(px, 10, 9), kWhite);
  EXPECT_EQ(At(px, 5, 15), kWhite);
  EXPECT_EQ(At(px, 35, 5), kWhite);
  // Its camera draws only into the target.
  EXPECT_EQ(ScreenAt(100, 150), Color32(0, 0, 0, 255));
}

TEST_F(RenderTextureTest, ReadIntoATextureClipsAndMarksOnlyWhatItWrote) {
  FrameAndRead();
  Texture dest(16, 16, kBlue);
  dest.Upload(nullptr);
  // Source (5, 5, 10, 10) at (10, 10): only its lower-left 6x6 fits, landing at 10..15.
  ASSERT_TRUE(rt->ReadPixels({5, 5, 10, 10}, dest, 10, 10));
  EXPECT_EQ(dest.GetPixel(10, 10), kRed);    // source (5, 5)
  EXPECT_EQ(dest.GetPixel(14, 14), kRed);    // source (9, 9)
  EXPECT_EQ(dest.GetPixel(15, 15), kWhite);  // source (10, 10)
  EXPECT_EQ(dest.GetPixel(9, 9), kBlue);
  // A source hanging off the target's left edge shifts what lands.
  Texture dest2(4, 4, kBlue);
  ASSERT_TRUE(rt->ReadPixels({-2, 0, 4, 4}, dest2, 0, 0));
  EXPECT_EQ(dest2.GetPixel(0, 0), kBlue);
  EXPECT_EQ(dest2.GetPixel(2, 0), kRed);
  EXPECT_FALSE(rt->ReadPixels({100, 100, 4, 4}, dest2, 0, 0));
}

TEST_F(RenderTextureTest, ClearKeepsAlphaAndAnUnclearedCameraAccumulates) {
  ASSERT_TRUE(rt->Clear(Color(1, 1, 1, 0.01f)));
  std::vector<Color32> px;
  ASSERT_TRUE(rt->ReadPixels(px));
  EXPECT_EQ(At(px, 20, 10), Color32(255, 255, 255, 3));

  // Render on demand, stamp by stamp, as a painting camera does.
  cam->SetEnabled(false);
  cam->clearColorBuffer = false;
  int postRenders = 0;
  std::vector<Color32> seenInHandler;
  cam->OnPostRender.Add([&] {
    ++postRenders;
    rt->ReadPixels(seenInHandler);
  });
  renderer_->RenderCamera(*cam);
  corner->transform()->SetPosition({0.1f, 0, 0});
  renderer_->RenderCamera(*cam);
  FrameAndRead();  // a disabled camera is not drawn by the frame
  EXPECT_EQ(postRenders, 2);
  ASSERT_TRUE(rt->ReadPixels(px));
  EXPECT_EQ(px, seenInHandler);
  EXPECT_EQ(At(px, 5, 5), kRed);    // first stamp
  EXPECT_EQ(At(px, 35, 15), kRed);  // second stamp, at pixels 30..39 x 10..19
  EXPECT_EQ(At(px, 20, 5), Color32(255, 255, 255, 3));
}

TEST_F(RenderTextureTest, DrawnAsATextureItKeepsItsOrientation) {
  FrameAndRead();
  // Screen camera at depth 1 shows the target on a 2x1 quad (200x100 px, centre (100, 150)).
  Camera* screenCam = MakeCamera();
  screenCam->depth = 1;
  screenCam->cullingMask = 1u << layers::kUI;
  GameObject* go = world_->CreateGameObject("quad");
  go->SetLayer(layers::kUI);
  auto* quad = go->AddComponent<RenderTextureQuad>();
  quad->texture = rt.get();
  quad->size = {2, 1};
  FrameAndRead();
  // The target's lower-left 10x10 covers screen x 0..50, y 100..150.
  EXPECT_EQ(ScreenAt(20, 110), kRed);
  EXPECT_EQ(ScreenAt(20, 190), kWhite);
  EXPECT_EQ(ScreenAt(180, 110), kWhite);
}

TEST(RenderTextureWithoutDisplay, ReadBackFailsWithALogLine) {
  test_support::LogCapture lines;
  RenderTexture rt(8, 8);
  std::vector<Color32> px;
  EXPECT_FALSE(rt.ReadPixels(px));
  EXPECT_FALSE(rt.Clear(Color::White()));
  EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace engine::testing
