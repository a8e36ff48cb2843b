#include "ui/shapes/ShapeSprites.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace {
const ui::ShapeStyle kOutlined{{200, 235, 255, 255}, {40, 40, 60, 255}, 12};
}

// A panel big enough to be drawn in bands on the workers comes out whole: mirror-symmetric top to
// bottom and side to side, so no band is missing, doubled or shifted.
TEST(ShapeSprites, ABigPanelDrawnInBandsIsWholeAndSymmetric) {
  const int w = 700, h = 1000;
  auto sprite = ui::RoundedRect(w, h, 80, kOutlined);
  ASSERT_NE(sprite, nullptr);
  const engine::Texture& t = *sprite->texture();
  ASSERT_EQ(t.width(), w);
  ASSERT_EQ(t.height(), h);
  int mismatches = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const engine::Color32 c = t.GetPixel(x, y);
      if (!(c == t.GetPixel(w - 1 - x, y)) || !(c == t.GetPixel(x, h - 1 - y))) ++mismatches;
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(t.GetPixel(w / 2, h / 2), kOutlined.fill);
  EXPECT_EQ(t.GetPixel(w / 2, 2), kOutlined.outline);
  EXPECT_EQ(t.GetPixel(0, 0).a, 0) << "the rounded corner is clear";
}

// The same look is drawn once and shared; any other size or style is a texture of its own.
TEST(ShapeSprites, OneLookIsDrawnOnceAndSharedOthersAreNot) {
  auto a = ui::Circle(130, kOutlined);
  auto b = ui::Circle(130, kOutlined);
  ui::ShapeStyle plain = kOutlined;
  plain.outlinePx = 0;
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_NE(a.get(), b.get()) << "each caller gets a sprite of its own";
  EXPECT_NE(ui::Circle(131, kOutlined)->texture(), a->texture());
  EXPECT_NE(ui::Circle(130, plain)->texture(), a->texture());
  EXPECT_NE(ui::RoundedRect(130, 130, 65, kOutlined)->texture(), a->texture());
}
