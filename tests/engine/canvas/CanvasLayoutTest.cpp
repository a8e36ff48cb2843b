/*
 * Checks canvas layout from plain arithmetic up to a live tree. Two tables feed
 * CanvasRect::Resolve and the CanvasScaler functions bare values, with no world or canvas, so a
 * failing row points straight at the formula. The last test builds nested rects on a real canvas,
 * where the screen size picks the reference and scale and each rect is resolved inside its
 * parent's result. Layout is called by hand there because that test never steps the world.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

void ExpectRect(Rect got, Rect want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
}

// size is added to the span between the anchors: it is the whole size when the anchors coincide,
// and a negative value shrinks a stretched rect.
struct ResolveCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, offset, size;
  Rect want;  // inside the parent {100, 50, 400, 200}
};

// Per axis, the extent is the anchor span times the parent's extent plus size, and the start is
// the lower anchor plus offset minus pivot times size. Top-right corner: x = 100 + 400 - 8 - 1 *
// 40 = 452. Shrunk stretch: width = 400 - 20 = 380 and x = 100 - 0.5 * -20 = 110.
TEST(CanvasRectResolve, AnchorsPivotsAndOffsetsPlaceTheRectInItsParent) {
  const Rect parent{100, 50, 400, 200};
  const ResolveCase cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {40, 20}, {290, 135, 40, 20}},
      {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-8, -8}, {40, 20}, {452, 222, 40, 20}},
      {"bottom-left, pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 20}, {100, 50, 40, 20}},
      {"pivot top-left at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {40, 20}, {300, 130, 40, 20}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
      {"stretch, shrunk by 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {100, 60, 400, 30}},
      {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {300, 50, 200, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRect(CanvasRect::Resolve(parent, c.anchorMin, c.anchorMax, c.pivot, c.offset, c.size), c.want);
  }
}

struct ScaleCase {
  const char* name;
  Vec2 screen;
  float match;
  Vec2 reference;
  float scale;
};

// Halfway on the wide phone, the ratios 1.171875 and 0.9375 give sqrt(1.0986) = 1.04816, where a
// plain average would give 1.0547. In the half-size row both ratios are 0.5, so its match value
// has no effect.
TEST(CanvasScalerTable, ReferenceFollowsOrientationAndTheMatchBlendsInLogSpace) {
  const ScaleCase cases[] = {
      {"landscape at reference", {2048, 1152}, 0.5f, {2048, 1152}, 1},
      {"portrait at reference", {1152, 2048}, 0.5f, {1152, 2048}, 1},
      {"square counts as landscape", {1000, 1000}, 0, {2048, 1152}, 1000.0f / 2048},
      {"half size", {1024, 576}, 0.3f, {2048, 1152}, 0.5f},
      {"wide phone, match width", {2400, 1080}, 0, {2048, 1152}, 2400.0f / 2048},
      {"wide phone, match height", {2400, 1080}, 1, {2048, 1152}, 1080.0f / 1152},
      // log2 blend: halfway is the geometric mean of the two scales.
      {"wide phone, halfway", {2400, 1080}, 0.5f, {2048, 1152}, 1.0481569f},
      {"tall phone, match width", {1080, 2400}, 0, {1152, 2048}, 1080.0f / 1152},
      {"match clamped above 1", {2400, 1080}, 3, {2048, 1152}, 1080.0f / 1152},
      {"match clamped below 0", {2400, 1080}, -1, {2048, 1152}, 2400.0f / 2048},
      {"no screen yet", {0, 0}, 0.5f, {2048, 1152}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 ref = CanvasScaler::ReferenceResolution(c.screen);
    EXPECT_FLOAT_EQ(ref.x, c.reference.x);
    EXPECT_FLOAT_EQ(ref.y, c.reference.y);
    EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, ref, c.match), c.scale, 1e-5f);
  }
}

TEST(CanvasLayout, NestedRectsFollowTheScreenAndTheirTransformsSitAtTheirPivots) {
  World world;
  Screen::SetSize(1024, 576);  // half the landscape reference: the canvas stays 2048 x 1152
  Canvas* canvas = Canvas::Create("canvas");
  CanvasRect* panel = CanvasRect::Create("panel", canvas->root());
  // The margins come off both sides: 2048 - 200 = 1848 wide and 1152 - 100 = 1052 high.
  panel->Stretch({100, 50}, {100, 50});
  CanvasRect* corner = CanvasRect::Create("corner", panel);
  corner->anchorMin = corner->anchorMax = {1, 1};
  corner->pivot = {1, 1};
  corner->sizeDelta = {200, 100};
  canvas->Layout();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  ExpectRect(panel->rect(), {100, 50, 1848, 1052});
  ExpectRect(corner->rect(), {1748, 1002, 200, 100});
  // Transforms are relative to the parent's pivot: panel's is its centre.
  Vec3 local = corner->transform()->localPosition();
  EXPECT_FLOAT_EQ(local.x, 1948 - 1024);
  EXPECT_FLOAT_EQ(local.y, 1102 - 576);

  // Turned to portrait, the same objects lay out against the portrait reference.
  Screen::SetSize(576, 1024);
  canvas->Layout();
  EXPECT_FLOAT_EQ(canvas->size().x, 1152);
  EXPECT_FLOAT_EQ(canvas->size().y, 2048);
  // The margins stay fixed while the panel follows the new canvas: 1152 - 200 = 952. The corner's
  // right edge is then 1052, so it starts at 852, which is 426 on screen at scale 0.5.
  ExpectRect(panel->rect(), {100, 50, 952, 1948});
  ExpectRect(corner->rect(), {852, 1898, 200, 100});
  ExpectRect(canvas->CanvasToScreen(corner->rect()), {426, 949, 100, 50});
}

}  // namespace
}  // namespace engine
