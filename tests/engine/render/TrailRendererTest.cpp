#include "RenderFixture.h"
#include "engine/render/TrailRenderer.h"

namespace engine::testing {
namespace {
class TrailRendererTest : public RenderFixture {
 protected:
  TrailRenderer* MakeTrail(Vec3 at) {
    GameObject* go = world_->CreateGameObject("trail");
    go->transform()->SetPosition(at);
    auto* t = go->AddComponent<TrailRenderer>();
    t->time = 1;
    t->startWidth = 0.4f;
    t->endWidth = 0;
    t->startColor = {1, 0, 0, 1};
    t->endColor = {1, 0, 0, 0};
    return t;
  }
};

TEST_F(TrailRendererTest, WidthAndAlphaFadeFromHeadToTail) {
  TrailRenderer* t = MakeTrail({});
  struct Case {
    double age;
    float width;
    float alpha;
  };
  const Case cases[] = {{0, 0.4f, 1}, {0.5, 0.2f, 0.5f}, {1, 0, 0}, {3, 0, 0}, {-1, 0.4f, 1}};
  for (const Case& c : cases) {
    EXPECT_NEAR(t->WidthAt(c.age), c.width, 1e-5) << c.age;
    EXPECT_NEAR(t->ColorAt(c.age).a, c.alpha, 1e-5) << c.age;
  }
  t->time = 0;  // a trail with no life is all tail, never a division by zero
  EXPECT_FLOAT_EQ(t->WidthAt(0), 0);
}

TEST_F(TrailRendererTest, FollowsItsObjectDropsOldPointsAndClears) {
  TrailRenderer* t = MakeTrail({});
  Transform* tr = t->transform();
  for (int i = 1; i <= 30; ++i) {
    tr->SetPosition({i * 0.05f, 0, 0});
    Frame();
  }
  EXPECT_EQ(t->points().size(), 30u);
  EXPECT_NEAR(t->points().back().position.x, 1.5f, 1e-5);
  // Standing still lays no new points; after its lifetime the whole trail is gone.
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_LE(t->points().size(), 1u);
  tr->SetPosition({2, 0, 0});
  Frame();
  t->Clear();
  EXPECT_TRUE(t->points().empty());
  // Not emitting: nothing joins.
  t->emitting = false;
  tr->SetPosition({3, 0, 0});
  Frame();
  EXPECT_TRUE(t->points().empty());
}

// A ribbon drawn along x from -0.8 to 0.6: red where it passed, widest at the head, nothing
// ahead of the head or beyond the tail's end.
TEST_F(TrailRendererTest, DrawsARibbonThatNarrowsAndFadesTowardsTheTail) {
  MakeCamera();
  TrailRenderer* t = MakeTrail({-0.8f, 0, 0});
  for (int i = 0; i <= 28; ++i) {
    t->transform()->SetPosition({-0.8f + i * 0.05f, 0, 0});
    FrameAndRead();
  }
  const int cy = kScreenH / 2;
  auto redAt = [&](int x, int y) { return ScreenAt(x, y).r; };
  const int head = kScreenW / 2 + 55, tail = kScreenW / 2 - 60;
  EXPECT_GT(redAt(head, cy), 150) << ScreenAt(head, cy);
  EXPECT_GT(redAt(head, cy + 15), 100) << "the head is about 40 px wide";
  EXPECT_EQ(ScreenAt(tail, cy + 15), kBackground32) << "the tail is narrow";
  EXPECT_GT(redAt(head, cy), redAt(tail, cy)) << "and fainter";
  EXPECT_EQ(ScreenAt(kScreenW / 2 + 75, cy), kBackground32) << "nothing ahead of the head";
}

}  // namespace
}  // namespace engine::testing
