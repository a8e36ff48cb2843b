/*
 * Checks a line's drawn shape by rendering it offscreen and probing pixels, and its point list by
 * calling setters and getters directly. MakeLine puts a red line on a new object, and FrameAndRead
 * draws a frame and drops the cached screen, so a change to a line shows in ScreenAt only after
 * another FrameAndRead.
 */
#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"

namespace engine::testing {
namespace {
class LineRendererTest : public RenderFixture {
 protected:
  // A red line 0.2 units wide, its points in its object's space.
  LineRenderer* MakeLine(Vec3 at, std::vector<Vec3> points) {
    GameObject* go = world_->CreateGameObject("line");
    go->transform()->SetPosition(at);
    auto* line = go->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = line->endColor = Color(1, 0, 0, 1);
    line->SetPositions(points);
    return line;
  }
};

// The default camera: 100 pixels a unit, world (0, 0) at pixel (100, 150).
TEST_F(LineRendererTest, DrawsThroughItsPointsInItsObjectsSpaceWithRoundEnds) {
  MakeCamera();
  // The object's offset puts the first point at pixel (50, 150) and the corner at (150, 150). Half
  // the width is 10 pixels, so y 158 is inside the line and y 163 outside.
  LineRenderer* line = MakeLine({-0.5f, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  FrameAndRead();
  EXPECT_EQ(ScreenAt(100, 150), kRed) << "on the first segment";
  EXPECT_EQ(ScreenAt(100, 158), kRed) << "inside the width";
  EXPECT_EQ(ScreenAt(100, 163), kBackground32) << "outside it";
  EXPECT_EQ(ScreenAt(150, 200), kRed) << "on the second segment";
  // This pixel is 6 right of the corner and 6 below it, past the end of both segments but about
  // 8.5 pixels away, within the join's radius of 10.
  EXPECT_EQ(ScreenAt(156, 144), kRed) << "the round join fills the outer corner";
  EXPECT_EQ(ScreenAt(44, 150), kRed) << "the round cap reaches past the first point";
  EXPECT_EQ(ScreenAt(100, 220), kBackground32);

  // In world space the points ignore the object.
  line->useWorldSpace = true;
  // The corner now lies at x 200, on the screen's right edge, so x 199 still meets the second
  // segment.
  FrameAndRead();
  EXPECT_EQ(ScreenAt(150, 150), kRed);
  EXPECT_EQ(ScreenAt(50, 150), kBackground32);
  EXPECT_EQ(ScreenAt(199, 200), kRed);
}

TEST_F(LineRendererTest, ALineCollapsedOnOnePointDrawsNothing) {
  MakeCamera();
  LineRenderer* line = MakeLine({}, {{0, 0, 0}, {0, 0, 0}});
  FrameAndRead();
  EXPECT_EQ(ScreenAt(100, 150), kBackground32);
  line->SetPosition(1, {0.5f, 0, 0});
  FrameAndRead();
  EXPECT_EQ(ScreenAt(125, 150), kRed);
}

TEST_F(LineRendererTest, PointsOutsideTheLineAreIgnoredWithOneLogLine) {
  LineRenderer* line = MakeLine({}, {{0, 0, 0}, {1, 0, 0}});
  line->SetPosition(2, {5, 5, 5});
  line->SetPosition(-1, {5, 5, 5});
  EXPECT_EQ(warnings_.Count("outside a line of 2"), 1u) << warnings_.Text();
  EXPECT_EQ(line->GetPosition(5), Vec3(0, 0, 0));
  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(2), Vec3(0, 0, 0)) << "a new point starts at the origin";
  EXPECT_EQ(line->GetPosition(1), Vec3(1, 0, 0));
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
}  // namespace engine::testing
