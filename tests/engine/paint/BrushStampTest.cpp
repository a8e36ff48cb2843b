/*
 * Checks brush stamping in two ways: byte for byte against a slow reference, and against positions
 * and counts worked out by hand. A brush, its pose and a QuadFit give an Affine2 through
 * SpriteToTexel; ReferenceStamp follows it through MakeStampMapping, while StampBrush receives the
 * placement itself. The reference does not derive the mapping on its own, so the tests with
 * hand-worked texels are what pin down placement. Stamps change their target in place, so expected
 * images and copies are made before the call. The random generators have fixed seeds, which makes
 * a failure repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/paint/BrushStamp.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/PixelMath.h"
#include "support/LogCapture.h"
#include "tests/engine/paint/PaintTestUtil.h"

using namespace engine;
using painttest::RoundDiv255;

namespace {

// Plain per-texel stamp: every texel of the clip, its sprite coordinate computed afresh, the
// sprite sampled with clamped edges and blended with real divisions.
PixelBuffer ReferenceStamp(PixelBuffer target, const PixelBuffer& sprite, const StampMapping& m, Color32 tint,
                           IntRect clip) {
  // The target came in by value, so the caller's buffer is untouched and an unusable mapping gives
  // back an unchanged copy.
  if (!m.valid) return target;
  clip = IntRect::Intersect(clip, target.bounds());
  const int w = sprite.width(), h = sprite.height();
  // Filtering at the sprite's border asks for pixels such as -1 or w, and clamping repeats the
  // edge pixel instead of blending towards clear.
  auto fetch = [&](int x, int y) { return sprite.GetPixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
  auto channel = [](Color32 c, int k) { return uint32_t{k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a}; };
  for (int y = clip.y; y < clip.yMax(); ++y) {
    for (int x = clip.x; x < clip.xMax(); ++x) {
      // Sprite coordinates are fixed point with 16 fraction bits, so 65536 is one sprite pixel.
      // Computing them from x and y for each texel means no error can build up along a row.
      int64_t u = m.u0 + x * m.dux + y * m.duy, v = m.v0 + x * m.dvx + y * m.dvy;
      // The range is half open: u = 0 is inside and u = spriteW is outside. Two stamps sharing an
      // edge therefore never both paint the texel on it.
      if (u < 0 || v < 0 || u >= m.spriteW || v >= m.spriteH) continue;
      // Pixel centres lie at half coordinates. Taking off 32768, half a pixel, makes u = 0.5 pixel
      // fall exactly on pixel 0 with no share of its neighbour.
      int64_t su = u - 32768, sv = v - 32768;
      // Needs floor, since the value is negative in the first half pixel. For u = 0, su is -32768,
      // iu is -1 and the fraction below is 128; fetch clamps -1 to 0, so both samples are the edge
      // pixel. Truncating would give iu = 0 and a negative remainder.
      int iu = static_cast<int>(std::floor(su / 65536.0)), iv = static_cast<int>(std::floor(sv / 65536.0));
      // Keeps the top 8 of the 16 fraction bits, so the weights run from 0 to 255 and each pair of
      // weights adds up to 256.
      uint32_t fu = static_cast<uint32_t>((su - int64_t{iu} * 65536) >> 8);
      uint32_t fv = static_cast<uint32_t>((sv - int64_t{iv} * 65536) >> 8);
      Color32 p00 = fetch(iu, iv), p10 = fetch(iu + 1, iv), p01 = fetch(iu, iv + 1), p11 = fetch(iu + 1, iv + 1);
      uint32_t c[4];
      for (int k = 0; k < 4; ++k) {
        // Blends along x first and then along y, rounding after each step. The order and the
        // roundings are part of the expected bytes: for 100 and 200 with fu = 64, (100 * 192 + 200
        // * 64 + 128) >> 8 = 125.
        uint32_t bottom = (channel(p00, k) * (256 - fu) + channel(p10, k) * fu + 128) >> 8;
        uint32_t top = (channel(p01, k) * (256 - fu) + channel(p11, k) * fu + 128) >> 8;
        uint32_t s = (bottom * (256 - fv) + top * fv + 128) >> 8;
        // The tint scales alpha as well as colour, so a half-clear tint also halves the coverage.
        c[k] = RoundDiv255(s * channel(tint, k));
      }
      // Skipping changes no result: with alpha 0 the blend below gives d * 255 / 255, which is d.
      if (c[3] == 0) continue;
      Color32 d = target.GetPixel(x, y);
      uint32_t ia = 255 - c[3];
      // Colour is mixed by the stamp's alpha and is not divided by the resulting alpha. With c[0]
      // = 200, c[3] = 51 and d.r = 100, red is (200 * 51 + 100 * 204) / 255 = 120. Alpha adds c[3]
      // to what is left of the old one; that remainder is at most 255 - c[3], so the sum fits a
      // byte.
      target.SetPixel(x, y,
                      {static_cast<uint8_t>(RoundDiv255(c[0] * c[3] + d.r * ia)),
                       static_cast<uint8_t>(RoundDiv255(c[1] * c[3] + d.g * ia)),
                       static_cast<uint8_t>(RoundDiv255(c[2] * c[3] + d.b * ia)),
                       static_cast<uint8_t>(c[3] + RoundDiv255(d.a * ia))});
    }
  }
  return target;
}

// A soft round brush, white (tinted at stamp time) or with colour of its own.
PixelBuffer RoundBrush(int w, int h, bool white, std::mt19937& rng) {
  PixelBuffer b(w, h);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Maps pixel centres to -1..1 on both axes, so a brush that is not square gets an ellipse.
      // In a 1x1 brush the one pixel sits at 0 and is opaque.
      double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
      double r = std::sqrt(dx * dx + dy * dy);
      // Alpha is full up to two thirds of the radius and falls to 0 at the rim: r = 5/6 gives 0.5,
      // stored as 127. The corners beyond the rim are clear.
      auto a = static_cast<uint8_t>(std::clamp((1.0 - r) * 3.0, 0.0, 1.0) * 255);
      // Constant white is what makes Brush report alphaOnly. This branch draws nothing from rng,
      // while the coloured one draws three values per pixel.
      if (white) b.SetPixel(x, y, {255, 255, 255, a});
      else
        b.SetPixel(
            x, y,
            {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), a});
    }
  return b;
}

// Holds sums while texels are being gathered and the mean afterwards. A count of 0 leaves x and y
// at 0, which is not a position, so check count first.
struct Centroid {
  double x = 0, y = 0;
  int count = 0;
};
// Centre of the texels that differ from `clear`.
Centroid ChangedCentroid(const PixelBuffer& b, Color32 clear) {
  Centroid c;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (!(b.GetPixel(x, y) == clear)) {
        // Adds the texel's centre, not its corner, so that the result can be compared with
        // positions in texel space.
        c.x += x + 0.5;
        c.y += y + 0.5;
        ++c.count;
      }
  if (c.count) c.x /= c.count, c.y /= c.count;
  return c;
}

// Tests tell painted texels by their difference from this colour, so a stamp must not produce
// exactly this value or it would count as untouched.
constexpr Color32 kNotPainted{255, 255, 255, 3};

// One row of the random comparison. Negative scales mirror, angles are in degrees, and whiteBrush
// is also the value expected from alphaOnly.
struct StampCase {
  const char* name;
  int texW, texH;
  int brushW, brushH;
  bool whiteBrush;
  Vec2 quadScale;
  float quadAngle;
  Vec2 brushScale;  // world size of the brush relative to its sprite's own
};

}  // namespace

// The optimised stamp must give the reference's bytes for any placement, and report every texel
// it changed inside its rectangle.
TEST(BrushStamp, MatchesReferenceOnRandomStamps) {
  // The sprites have 100 pixels per world unit. "plain" puts 200 texels on 2 units, so one sprite
  // pixel covers one texel; the magnified 1x1 brush covers about 30 x 30 texels, and the shrunk
  // one 64 * 0.05 = 3.2 texels across.
  const StampCase cases[] = {
      {"plain", 200, 160, 32, 32, true, {2.0f, 1.6f}, 0, {1, 1}},
      {"coloured brush", 200, 160, 32, 32, false, {2.0f, 1.6f}, 0, {1, 1}},
      {"mirrored x", 128, 128, 24, 24, true, {-1.28f, 1.28f}, 0, {1, 1}},
      {"mirrored both, rotated quad", 128, 96, 20, 28, false, {-1.28f, -0.96f}, 33, {1, 1}},
      {"magnified 1x1 brush", 64, 64, 1, 1, false, {0.64f, 0.64f}, 0, {30, 30}},
      {"odd sprite, stretched", 150, 90, 7, 13, false, {3.0f, 0.9f}, 12, {4.0f, 1.5f}},
      {"shrunk to a few texels", 100, 100, 64, 64, true, {1.0f, 1.0f}, 0, {0.05f, 0.05f}},
      {"mirrored brush scale", 120, 120, 16, 24, false, {1.2f, 1.2f}, -70, {-1.5f, 2.0f}},
      {"one row target", 300, 1, 16, 16, true, {3.0f, 0.01f}, 0, {1, 1}},
  };
  // All cases draw from this one generator, so adding, removing or reordering a row changes the
  // random images and stamps of the rows after it.
  std::mt19937 rng(6);
  for (const StampCase& c : cases) {
    SCOPED_TRACE(c.name);
    PixelBuffer sprite = RoundBrush(c.brushW, c.brushH, c.whiteBrush, rng);
    Brush brush(sprite, {0.5f, 0.5f}, 100);
    // Makes sure the table really covers both kinds of brush, alpha only and coloured.
    ASSERT_EQ(brush.alphaOnly(), c.whiteBrush);
    QuadFit fit = QuadFit::Make({0.3f, -0.2f, 5}, Quat::Euler(0, 0, c.quadAngle), {c.quadScale.x, c.quadScale.y, 1},
                                c.texW, c.texH);
    PixelBuffer target = painttest::RandomImage(rng, c.texW, c.texH);
    std::uniform_real_distribution<float> pos(-1.0f, 1.0f), angle(-180, 180);
    // The stamps pile up on the same target, so later ones also blend over already painted texels.
    for (int i = 0; i < 40; ++i) {
      // Positions reach past the quad's edges, so clipping is exercised.
      BrushPose pose{
          {0.3f + pos(rng) * std::fabs(c.quadScale.x) * 0.7f, -0.2f + pos(rng) * std::fabs(c.quadScale.y) * 0.7f, 1},
          Quat::Euler(0, 0, angle(rng)),
          {c.brushScale.x, c.brushScale.y, 1}};
      Color32 tint = painttest::RandomColor(rng);
      // A random alpha is seldom 255, so opaque tints are forced for a quarter of the stamps.
      if (i % 4 == 0) tint.a = 255;
      // Each fifth stamp is limited to the middle half of the columns, for example 50 to 149 of
      // 200, at full height.
      IntRect clip = i % 5 == 0 ? IntRect{c.texW / 4, 0, c.texW / 2, c.texH} : target.bounds();
      Affine2 place = SpriteToTexel(brush, pose, fit);
      // Has to come before StampBrush, which writes into target.
      PixelBuffer expected = ReferenceStamp(target, sprite, MakeStampMapping(brush, place, clip), tint, clip);
      PixelBuffer before = target;
      IntRect changed = StampBrush(target, brush, place, tint, clip);
      ASSERT_EQ(target, expected) << "stamp " << i;
      // The reported rectangle may be larger than the change but must contain it; xMax and yMax
      // are exclusive.
      for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
          if (!(target.GetPixel(x, y) == before.GetPixel(x, y))) {
            ASSERT_TRUE(x >= changed.x && x < changed.xMax() && y >= changed.y && y < changed.yMax())
                << "texel " << x << "," << y << " changed outside the reported rectangle";
            // Checking x is enough, because both clips span the full height.
            ASSERT_TRUE(x >= clip.x && x < clip.xMax()) << "texel " << x << " changed outside the clip";
          }
    }
  }
}

// Texel-for-texel placement: an opaque sprite at one texel per sprite pixel lands as an exact copy.
TEST(BrushStamp, OpaqueSpriteAtTexelScaleCopiesExactly) {
  std::mt19937 rng(1);
  PixelBuffer sprite = painttest::RandomImage(rng, 10, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) {
      // With alpha 255 under an opaque white tint nothing of the old texel remains, so the blend
      // turns into a plain copy.
      Color32 c = sprite.GetPixel(x, y);
      c.a = 255;
      sprite.SetPixel(x, y, c);
    }
  // With the pivot at (0, 0) the pose's position is the sprite's bottom-left corner.
  Brush brush(sprite, {0, 0}, 100);
  // 1 x 1 world quad on a 100 x 100 texture: 100 texels per unit, as the sprite.
  QuadFit fit = QuadFit::Make({0, 0, 0}, Quat{}, {1, 1, 1}, 100, 100);
  PaintSurface surface(100, 100, kNotPainted);
  // A new surface starts out dirty all over; without taking that first, the dirty rectangle below
  // could not equal the stamp's.
  surface.TakeDirty();
  // Sprite's bottom-left at world (-0.3, 0.1) is texel (20, 60).
  IntRect r = StampBrush(surface, brush, fit, {{-0.3f, 0.1f, 0}, Quat{}, {1, 1, 1}}, {255, 255, 255, 255});
  EXPECT_EQ(r, (IntRect{20, 60, 10, 6}));
  EXPECT_EQ(surface.dirty(), r);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(surface.painted().GetPixel(20 + x, 60 + y), sprite.GetPixel(x, y));
  // These are the neighbours just left of the first column and just right of the last one, 29, so
  // a copy one texel too wide would show.
  EXPECT_EQ(surface.painted().GetPixel(19, 60), kNotPainted);
  EXPECT_EQ(surface.painted().GetPixel(30, 65), kNotPainted);
}

// The stamp lands on the texel the quad shows under the brush, for moved, scaled, mirrored and
// rotated quads.
TEST(BrushStamp, LandsWhereTheQuadShowsTheBrush) {
  struct Case {
    const char* name;
    Vec2 quadScale;
    float quadAngle;
    // Worked by hand as (offset in the quad's own axes / scale + 0.5) * texture size. For "plain",
    // x is (0.5 / 4 + 0.5) * 400 = 250 and y is (0.25 / 2 + 0.5) * 200 = 125. For "rotated 90" the
    // offset becomes (0.25, -0.5), which gives (225, 50).
    Vec2 expectedTexel;
  };
  // Quad centred at (2, 1), 400 x 200 texels; brush at world (2.5, 1.25).
  const Case cases[] = {
      {"plain", {4, 2}, 0, {250, 125}},
      {"mirrored x", {-4, 2}, 0, {150, 125}},
      {"mirrored y", {4, -2}, 0, {250, 75}},
      // Rotated 90 degrees: world +x is the quad's -y, world +y its +x.
      {"rotated 90", {4, 2}, 90, {(0.25 / 4 + 0.5) * 400, (-0.5 / 2 + 0.5) * 200}},
  };
  std::mt19937 rng(2);
  Brush brush(RoundBrush(16, 16, true, rng), {0.5f, 0.5f}, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuadFit fit = QuadFit::Make({2, 1, 0}, Quat::Euler(0, 0, c.quadAngle), {c.quadScale.x, c.quadScale.y, 1}, 400, 200);
    PaintSurface surface(400, 200, kNotPainted);
    // The brush's z differs from the quad's, and depth must not shift the landing point. The scale
    // of 0.5 makes the spot about 8 texels wide.
    StampBrush(surface, brush, fit, {{2.5f, 1.25f, -3}, Quat{}, {0.5f, 0.5f, 1}}, {200, 0, 0, 255});
    Centroid ct = ChangedCentroid(surface.painted(), kNotPainted);
    // Stops here if nothing was painted, since the centre would then be a meaningless (0, 0).
    ASSERT_GT(ct.count, 0);
    // The centre comes from whole texels, so it may be off by a fraction of one; a shift of a full
    // texel still fails.
    EXPECT_NEAR(ct.x, c.expectedTexel.x, 0.6);
    EXPECT_NEAR(ct.y, c.expectedTexel.y, 0.6);
  }
}

// The brush's own rotation turns the sprite: a horizontal bar rotated 90 degrees stands upright.
TEST(BrushStamp, BrushRotationTurnsTheSprite) {
  // At 100 pixels and 100 texels per unit the bar covers 40 x 4 texels, so the spans can be
  // compared exactly.
  PixelBuffer bar(40, 4);
  bar.Fill({255, 255, 255, 255});
  Brush brush(bar, {0.5f, 0.5f}, 100);
  QuadFit fit = QuadFit::Make({0, 0, 0}, Quat{}, {1, 1, 1}, 100, 100);
  for (float angle : {0.0f, 90.0f}) {
    PaintSurface surface(100, 100, kNotPainted);
    StampBrush(surface, brush, fit, {{0, 0, 0}, Quat::Euler(0, 0, angle), {1, 1, 1}}, {0, 0, 255, 255});
    // Starts with the bounds inside out so that the first painted texel sets all four. If nothing
    // is painted the span is -1 - 100 + 1 = -100, which fails the checks.
    int minX = 100, maxX = -1, minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (!(surface.painted().GetPixel(x, y) == kNotPainted))
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    int spanX = maxX - minX + 1, spanY = maxY - minY + 1;
    if (angle == 0) {
      EXPECT_EQ(spanX, 40);
      EXPECT_EQ(spanY, 4);
    } else {
      EXPECT_EQ(spanX, 4);
      EXPECT_EQ(spanY, 40);
    }
  }
}

// Bad inputs stamp nothing and say why; none of them crash.
TEST(BrushStamp, BadInputsStampNothing) {
  std::mt19937 rng(3);
  Brush brush(RoundBrush(8, 8, true, rng));
  QuadFit fit = QuadFit::Make({0, 0, 0}, Quat{}, {1, 1, 1}, 32, 32);
  BrushPose pose{{0, 0, 0}, Quat{}, {1, 1, 1}};
  PaintSurface surface(32, 32, kNotPainted);
  // Clears the initial dirty state, so an empty rectangle at the end proves that none of the calls
  // marked the surface.
  surface.TakeDirty();
  const PixelBuffer before = surface.painted();

  test_support::LogCapture log{engine::LogLevel::Error};
  EXPECT_TRUE(StampBrush(surface, Brush{}, fit, pose, {0, 0, 0, 255}).empty());
  // A brush without pixels, or with zero pixels per unit as on the next line, has no usable size
  // and counts as empty from the start.
  EXPECT_TRUE(Brush(PixelBuffer{}).empty());
  EXPECT_TRUE(Brush(PixelBuffer(4, 4), {0.5f, 0.5f}, 0).empty());
  // A quad with no width cannot map world positions back to texels, so the fit is invalid and
  // stamping with it does nothing.
  QuadFit flat = QuadFit::Make({0, 0, 0}, Quat{}, {0, 1, 1}, 32, 32);
  EXPECT_FALSE(flat.valid());
  EXPECT_TRUE(StampBrush(surface, brush, flat, pose, {0, 0, 0, 255}).empty());
  // This fit was made for 16 x 16 texels but the surface has 32 x 32, so its texel positions would
  // not belong to this surface.
  EXPECT_TRUE(
      StampBrush(surface, brush, QuadFit::Make({0, 0, 0}, Quat{}, {1, 1, 1}, 16, 16), pose, {0, 0, 0, 255}).empty());
  EXPECT_TRUE(StampBrush(surface, brush, fit, {{0, 0, 0}, Quat{}, {0, 0, 1}}, {0, 0, 0, 255}).empty());
  // At 1e30 the brush is far beyond the quad, and its texel position is far outside the range of
  // an int.
  EXPECT_TRUE(StampBrush(surface, brush, fit, {{1e30f, 0, 0}, Quat{}, {1, 1, 1}}, {0, 0, 0, 255}).empty());
  EXPECT_TRUE(StampBrush(surface, brush, fit, pose, {0, 0, 0, 0}).empty());
  // The other buffers here use the default pixel format; a target in ARGB32 is turned down, not
  // written in the wrong layout.
  PixelBuffer argb(32, 32, PixelFormat::ARGB32);
  EXPECT_TRUE(StampBrush(argb, brush, SpriteToTexel(brush, pose, fit), {0, 0, 0, 255}, argb.bounds()).empty());
  EXPECT_EQ(surface.painted(), before);
  EXPECT_TRUE(surface.dirty().empty());
  // This is only a lower limit on the errors logged; the test does not tie a message to a
  // particular call.
  EXPECT_GE(log.size(), 5u);
}

// Stamps of one stroke add up in the surface's dirty rectangle, which starts anew once taken.
TEST(BrushStamp, DirtyRectangleGrowsOverAStroke) {
  std::mt19937 rng(4);
  Brush brush(RoundBrush(20, 20, true, rng), {0.5f, 0.5f}, 100);
  QuadFit fit = QuadFit::Make({0, 0, 0}, Quat{}, {2, 2, 1}, 200, 200);
  PaintSurface surface(200, 200, kNotPainted);
  EXPECT_EQ(surface.TakeDirty(), surface.bounds());  // a fresh surface is dirty all over
  IntRect a = StampBrush(surface, brush, fit, {{-0.5f, -0.5f, 0}, Quat{}, {1, 1, 1}}, {9, 9, 9, 255});
  IntRect b = StampBrush(surface, brush, fit, {{0.5f, 0.2f, 0}, Quat{}, {1, 1, 1}}, {9, 9, 9, 255});
  EXPECT_EQ(surface.dirty(), IntRect::Union(a, b));
  // The quad has 100 texels per unit, so the stamps' centres are 100 texels apart and each is
  // about 20 wide. The limit of 144 leaves some slack but catches a rectangle that grew to the
  // full 200.
  EXPECT_LE(surface.dirty().width, 2 * 22 + 100);
  surface.TakeDirty();
  EXPECT_TRUE(surface.dirty().empty());
}

// Sprite edges that fall exactly on texel centres: the left and bottom edges draw, the right and
// top ones don't, so abutting stamps neither overlap nor leave a gap. Scales and mirrors included.
TEST(BrushStamp, EdgesOnTexelCentresFollowTheHalfOpenRule) {
  // With the pivot at (0, 0), the translation in each placement below is where the sprite's own
  // corner lands.
  PixelBuffer sprite(6, 4);
  sprite.Fill({0, 0, 0, 255});
  Brush brush(sprite, {0, 0}, 100);
  struct Case {
    const char* name;
    Affine2 place;
    int expectedTexels;
  };
  // The placements end in .5 to put sprite edges on texel centres. In "unit", texel 10 has u = 0
  // and is drawn while texel 16 has u = 6 and is not, leaving six columns. "halved" hits u = 0, 2
  // and 4, so three. The rule follows the sprite's own edges: "mirrored x" draws texels 25 to 30,
  // with u = 0 at 30.
  const Case cases[] = {
      {"unit", {1, 0, 0, 1, 10.5, 7.5}, 6 * 4},         {"doubled", {2, 0, 0, 2, 10.5, 7.5}, 12 * 8},
      {"halved", {0.5, 0, 0, 0.5, 10.5, 7.5}, 3 * 2},   {"mirrored x", {-1, 0, 0, 1, 30.5, 7.5}, 6 * 4},
      {"mirrored y", {1, 0, 0, -1, 10.5, 27.5}, 6 * 4}, {"quarter turn", {0, 1, -1, 0, 30.5, 7.5}, 6 * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelBuffer target(40, 40);
    target.Fill(kNotPainted);
    PixelBuffer expected = ReferenceStamp(target, sprite, MakeStampMapping(brush, c.place, target.bounds()),
                                          {255, 0, 0, 255}, target.bounds());
    StampBrush(target, brush, c.place, {255, 0, 0, 255}, target.bounds());
    EXPECT_EQ(target, expected);
    // Compares with a count worked out by hand, so a mistake shared by the stamp and the reference
    // would still show.
    EXPECT_EQ(ChangedCentroid(target, kNotPainted).count, c.expectedTexels);
  }
}

// Stamps only visit the part of each row where the brush can cover something. Sprites whose
// coverage sits in corners, along an edge, on a diagonal or in a ring must still land byte for
// byte as the every-texel reference puts them, at any turn and scale, across the surface's edges.
TEST(BrushStamp, SkippedCornersHoldNoCoverage) {
  // Describes a sprite by a test of which pixels are covered. The shapes below capture nothing,
  // which lets their lambdas convert to the plain function pointer.
  struct Shape {
    const char* name;
    int w, h;
    bool white;
    bool (*covered)(int x, int y, int w, int h);
  };
  const Shape shapes[] = {
      {"one pixel, bottom-left", 9, 7, true, [](int x, int y, int, int) { return x == 0 && y == 0; }},
      {"one pixel, top-right", 9, 7, false, [](int x, int y, int w, int h) { return x == w - 1 && y == h - 1; }},
      {"right column", 12, 10, true, [](int x, int, int w, int) { return x == w - 1; }},
      {"diagonal line", 16, 16, false, [](int x, int y, int, int) { return x == y; }},
      {"anti-diagonal line", 15, 11, true, [](int x, int y, int w, int) { return x + y == w - 1; }},
      {"ring", 24, 24, true,
       [](int x, int y, int w, int h) {
         // Measured from pixel centres: at 24 pixels wide the ring lies between radii 8.4 and 12,
         // so the hole in the middle is clear as well as the corners.
         const double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0, r = std::sqrt(dx * dx + dy * dy);
         return r > w * 0.35 && r < w * 0.5;
       }},
      {"two far corners", 20, 6, false,
       [](int x, int y, int w, int h) { return (x == 0 && y == h - 1) || (x == w - 1 && y == 0); }},
  };
  std::mt19937 rng(11);
  // Starts at 1 so that a covered pixel never gets alpha 0 by chance, which would matter most for
  // the one-pixel shapes.
  std::uniform_int_distribution<int> byte(1, 255);
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    PixelBuffer sprite(shape.w, shape.h);
    for (int y = 0; y < shape.h; ++y)
      for (int x = 0; x < shape.w; ++x) {
        const auto a = static_cast<uint8_t>(shape.covered(x, y, shape.w, shape.h) ? byte(rng) : 0);
        // Clear pixels of a coloured sprite still get random colours. Filtering blends the
        // channels separately, so these colours reach the texels along the shape's edge and must
        // match too.
        sprite.SetPixel(x, y,
                        shape.white ? Color32{255, 255, 255, a}
                                    : Color32{static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                                              static_cast<uint8_t>(byte(rng)), a});
      }
    Brush brush(sprite, {0.5f, 0.5f}, 100);
    ASSERT_EQ(brush.alphaOnly(), shape.white);
    PixelBuffer target = painttest::RandomImage(rng, 90, 70);
    // Positions from -10 to 100 on a 90 x 70 target push many stamps partly or wholly off the
    // surface.
    std::uniform_real_distribution<double> pos(-10, 100), angle(0, 2 * M_PI), scale(0.3, 6);
    for (int i = 0; i < 60; ++i) {
      // Every third stamp scales both axes alike; the others stretch the sprite, so its turned
      // outline is no longer square.
      const double t = angle(rng), sx = scale(rng), sy = i % 3 == 0 ? sx : scale(rng);
      const double mirror = i % 4 == 1 ? -1 : 1;
      // The first pair is the texel step for one sprite pixel along x, the second pair the step
      // along y, and the last the translation. Negating only the x step mirrors the sprite.
      const Affine2 place{std::cos(t) * sx * mirror,
                          std::sin(t) * sx * mirror,
                          -std::sin(t) * sy,
                          std::cos(t) * sy,
                          pos(rng),
                          pos(rng)};
      Color32 tint = painttest::RandomColor(rng);
      if (i % 3 == 0) tint.a = 255;
      // This clip also cuts rows, unlike the one in the random test above, so a row's covered part
      // is limited from all four sides.
      const IntRect clip = i % 5 == 0 ? IntRect{20, 10, 40, 45} : target.bounds();
      PixelBuffer expected = ReferenceStamp(target, sprite, MakeStampMapping(brush, place, clip), tint, clip);
      PixelBuffer before = target;
      IntRect changed = StampBrush(target, brush, place, tint, clip);
      ASSERT_EQ(target, expected) << "stamp " << i;
      for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
          if (!(target.GetPixel(x, y) == before.GetPixel(x, y))) {
            ASSERT_TRUE(x >= changed.x && x < changed.xMax() && y >= changed.y && y < changed.yMax())
                << "stamp " << i << " changed texel " << x << "," << y << " outside its rectangle";
          }
    }
  }
}

// A brush that is clear everywhere covers nothing: no texel changes and no rectangle is dirtied.
TEST(BrushStamp, ClearBrushStampsNothing) {
  PixelBuffer sprite(8, 8);
  // The colour is white and only the alpha is 0, so the result has to come from coverage and not
  // from colour.
  sprite.Fill({255, 255, 255, 0});
  Brush brush(sprite, {0.5f, 0.5f}, 100);
  PixelBuffer target(32, 32);
  target.Fill(kNotPainted);
  const PixelBuffer before = target;
  // The stamp falls on the target and the tint is opaque, which leaves the sprite's zero alpha as
  // the only reason for an empty result.
  EXPECT_TRUE(StampBrush(target, brush, {2, 0, 0, 2, 16, 16}, {255, 0, 0, 255}, target.bounds()).empty());
  EXPECT_EQ(target, before);
}
