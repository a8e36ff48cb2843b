/*
 * Checks Composite byte for byte against ReferenceTexel, a slow version of the mode formulas, and
 * against small tables of expected colours. The two sweeping tests switch between the row kinds
 * with UseRows, fill the painted, mask and output buffers at random and compare the whole output,
 * so a write outside the rectangle fails just as a wrong texel does. The mask buffer does two
 * jobs: its alpha limits what shows, and its colour is the picture in the texture modes. The
 * remaining tests cover refused input and its log entries, how CompositeDirty uses up a surface's
 * dirty rectangle, and which source texels ResampleNearest picks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/paint/MaskComposite.h"
#include "engine/paint/PaintSurface.h"
#include "support/LogCapture.h"
#include "tests/engine/paint/PaintTestUtil.h"

using namespace engine;
using painttest::RoundDiv255;

namespace {

// Unpainted texels are told apart by all four bytes, so an opaque white stroke still differs from
// this in its alpha (255 against 3).
constexpr Color32 kNotPainted{255, 255, 255, 3};
// The sweeping tests loop over this list, so a mode left out of it is not compared with the
// reference.
constexpr CompositeMode kAllModes[] = {CompositeMode::None,           CompositeMode::OnlyColor,
                                       CompositeMode::OnlyTexture,    CompositeMode::AlphaToTexture,
                                       CompositeMode::TextureToAlpha, CompositeMode::TextureToTexture,
                                       CompositeMode::ColorAndTexture};

// Both row codes must give the same bytes: the widest this CPU runs and the portable blocks.
constexpr CompositeRowKind kRowKinds[] = {CompositeRowKind::Widest, CompositeRowKind::Portable};
// Holds a row kind for one scope. The setter hands back the kind it replaced and the destructor
// puts that back, which also happens when a failed ASSERT returns early, so later tests don't
// inherit a forced kind.
struct UseRows {
  CompositeRowKind before;
  explicit UseRows(CompositeRowKind kind) : before(SetCompositeRowKind(kind)) {}
  ~UseRows() { SetCompositeRowKind(before); }
};

// The weights add up to 255, so w = 0 gives exactly a and w = 255 exactly b. The sum is rounded
// once: Mix(10, 200, 87) is (1680 + 17400) / 255 = 74.8, so 75. Rounding the two products
// separately could differ by one.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) { return RoundDiv255(a * (255 - w) + b * w); }

// The mode formulas one texel at a time, with real divisions.
Color32 ReferenceTexel(Color32 p, Color32 m, CompositeMode mode, const CompositeParams& prm) {
  const Color32 d = prm.defaultColor;
  // Both factors become bytes before any texel arithmetic, and the rounding shows in the result:
  // 0.5 * 255 = 127.5 becomes 128.
  const uint32_t fa = static_cast<uint32_t>(std::lround(prm.forceAlpha * 255));
  const uint32_t fc = static_cast<uint32_t>(std::lround(prm.forceClamp * 255));
  const bool green = mode == CompositeMode::AlphaToTexture || mode == CompositeMode::TextureToAlpha;
  // The green modes have no unpainted state; there the weight from green alone decides, and a
  // texel with green 255 simply gets weight 0.
  const bool painted = green || !(p == prm.cameraColor);
  // Weight of the paint: magenta (green 0) gives 255 in the green modes, white gives 0. Elsewhere
  // it is the paint's alpha, or 0 for a texel still holding the camera colour.
  uint32_t w = green ? 255u - p.g : (painted ? p.a : 0u);
  // The clamp moves the weight towards 255 by its share of what is missing: alpha 40 with a full
  // clamp is 40 + 215 = 255. Weight 0 is skipped, or untouched texels would turn solid too.
  if (w > 0) w += RoundDiv255((255 - w) * fc);
  const Color32 f = prm.fillColor;
  // The fill needs both its own alpha and the clamp; if either is 0, fs is 0 and the refill and
  // fill mixes below change nothing.
  const uint32_t fs = RoundDiv255(f.a * fc);
  const bool fills = mode == CompositeMode::OnlyColor || mode == CompositeMode::ColorAndTexture;
  if (fills && painted && p.a < 255) {
    // Share of the camera colour still showing through the paint that the fill takes over. Opaque
    // paint has none, which is why it is left out above.
    const int t = static_cast<int>(RoundDiv255((255 - p.a) * fs));
    const Color32 k = prm.cameraColor;
    // Takes out the camera colour's share and adds the fill's, each product rounded by itself. For
    // paint (255, 170, 170, 87) over white with a full blue fill, t = 168: red 255 - 168 = 87,
    // green 170 - 168 = 2, blue 170 + 168 - 168 = 170. The sum is signed and clamped because
    // random colours can push it below 0 or above 255.
    auto refill = [t](int pc, int kc, int fc_) {
      return static_cast<uint8_t>(
          std::clamp(pc + static_cast<int>(RoundDiv255(fc_ * t)) - static_cast<int>(RoundDiv255(kc * t)), 0, 255));
    };
    // Only the colour is replaced. The weight was already taken from the paint's alpha, and the
    // modes below read the new colour.
    p.r = refill(p.r, k.r, f.r), p.g = refill(p.g, k.g, f.g), p.b = refill(p.b, k.b, f.b);
  }
  uint32_t r, g, b, a;
  switch (mode) {
    case CompositeMode::OnlyColor:
      // Paint keeps its colour unmixed and the weight becomes its alpha; an unpainted texel shows
      // the default colour moved towards the fill.
      if (painted) r = p.r, g = p.g, b = p.b, a = w;
      else r = Mix(d.r, f.r, fs), g = Mix(d.g, f.g, fs), b = Mix(d.b, f.b, fs), a = Mix(d.a, 255, fs);
      break;
    case CompositeMode::OnlyTexture:
    case CompositeMode::AlphaToTexture:
      r = Mix(d.r, m.r, w), g = Mix(d.g, m.g, w), b = Mix(d.b, m.b, w), a = Mix(d.a, 255, w);
      break;
    case CompositeMode::TextureToAlpha:
      // The mirror of the case above: weight 0 keeps the opaque picture and 255 leaves the default
      // colour.
      r = Mix(m.r, d.r, w), g = Mix(m.g, d.g, w), b = Mix(m.b, d.b, w), a = Mix(255, d.a, w);
      break;
    case CompositeMode::TextureToTexture:
      r = Mix(m.r, p.r, w), g = Mix(m.g, p.g, w), b = Mix(m.b, p.b, w), a = 255;
      break;
    case CompositeMode::ColorAndTexture:
      // Paint and picture are multiplied channel by channel, so yellow (255, 255, 0) over (10,
      // 200, 30) gives (10, 200, 0).
      if (painted) r = RoundDiv255(p.r * m.r), g = RoundDiv255(p.g * m.g), b = RoundDiv255(p.b * m.b), a = w;
      else
        r = Mix(d.r, RoundDiv255(f.r * m.r), fs), g = Mix(d.g, RoundDiv255(f.g * m.g), fs),
        b = Mix(d.b, RoundDiv255(f.b * m.b), fs), a = Mix(d.a, 255, fs);
      break;
    default: r = p.r, g = p.g, b = p.b, a = p.a;
  }
  // Mask alpha and force alpha apply to each mode, None included. The two roundings stay separate
  // and in this order, since merging them could change the last bit.
  a = RoundDiv255(RoundDiv255(a * m.a) * fa);
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}

}  // namespace

// Every mode, random buffers, parameters and rectangles: the optimised rows give the reference's
// bytes inside the rectangle and leave everything outside it alone.
TEST(MaskComposite, MatchesReferenceForEveryMode) {
  // A fixed seed makes a failing texel come up again on the next run.
  std::mt19937 rng(10);
  std::uniform_real_distribution<float> unit(0, 1);
  for (CompositeRowKind rows : kRowKinds)
    for (CompositeMode mode : kAllModes) {
      const UseRows use(rows);
      for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE(::testing::Message()
                     << "rows " << static_cast<int>(rows) << ", mode " << static_cast<int>(mode) << " trial " << trial);
        // The width grows from 37 to 92 over the six trials and mixes odd and even values, so rows
        // end at different places within a block.
        const int w = 37 + trial * 11, h = 23 + trial * 5;
        PixelBuffer painted = painttest::RandomImage(rng, w, h);
        PixelBuffer mask = painttest::RandomImage(rng, w, h);
        // A share of texels still hold the camera colour, as unpainted ones do.
        for (int i = 0; i < w * h / 3; ++i)
          painted.SetPixel(static_cast<int>(rng() % w), static_cast<int>(rng() % h), kNotPainted);
        // Trial 3 has no fill colour, as a part still being coloured.
        CompositeParams prm{kNotPainted, painttest::RandomColor(rng), trial == 0 ? 1.0f : unit(rng),
                            trial == 1 ? 0.0f : unit(rng),
                            trial == 3 ? Color32{0, 0, 0, 0} : painttest::RandomColor(rng)};
        // Random starting bytes make a stray write outside the rectangle visible; a uniform buffer
        // could hide it.
        PixelBuffer out = painttest::RandomImage(rng, w, h);
        const PixelBuffer before = out;
        // Trial 2 overhangs all four sides. The others start inside the image but may run past the
        // right or bottom edge, so clipping is tested there too.
        IntRect rect = trial == 2 ? IntRect{-5, -5, w + 10, h + 10}
                                  : IntRect{static_cast<int>(rng() % w), static_cast<int>(rng() % h), w / 2, h / 2};
        ASSERT_TRUE(Composite(painted, mask, out, mode, prm, rect));
        IntRect inside = IntRect::Intersect(rect, out.bounds());
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            bool in = x >= inside.x && x < inside.xMax() && y >= inside.y && y < inside.yMax();
            Color32 expected =
                in ? ReferenceTexel(painted.GetPixel(x, y), mask.GetPixel(x, y), mode, prm) : before.GetPixel(x, y);
            ASSERT_EQ(out.GetPixel(x, y), expected) << "texel " << x << "," << y;
          }
        // Into padded rows someone else owns: the same bytes, and the padding left alone.
        const size_t rowBytes = static_cast<size_t>(w) * kBytesPerPixel, stride = rowBytes + 12;
        std::vector<uint8_t> rows(stride * h, 0xAB);
        // The same starting bytes as the first call had, so its already checked output can serve
        // as the expected result, outside the rectangle as well.
        for (int y = 0; y < h; ++y) std::memcpy(rows.data() + y * stride, before.row(y), rowBytes);
        ASSERT_TRUE(Composite(painted, mask, rows.data(), stride, mode, prm, rect));
        for (int y = 0; y < h; ++y) {
          ASSERT_EQ(std::memcmp(rows.data() + y * stride, out.row(y), rowBytes), 0) << "row " << y;
          for (size_t i = rowBytes; i < stride; ++i) ASSERT_EQ(rows[y * stride + i], 0xAB);
        }
      }
    }
}

// Rows are done in blocks (four texels, or eight where the CPU has the wider registers) with the
// last few texels on their own: every width and start around a block, with texels one byte off the camera colour
// (painted, though nearly unpainted), must give the reference's bytes in each mode and in every state of the clamp,
// fill and force alpha.
TEST(MaskComposite, EveryRowLengthAndStartMatchesTheReference) {
  struct Params {
    const char* name;
    float forceAlpha, forceClamp;
    bool fill;
  };
  // Clamp and fill are switched separately because the fill works only through the clamp: the last
  // state has a fill colour that must have no effect.
  const Params states[] = {
      {"plain", 1, 0, false},     {"faded", 0.4f, 0, false},         {"clamping, no fill", 1, 0.6f, false},
      {"filling", 1, 0.6f, true}, {"filling, faded", 0.7f, 1, true}, {"fill colour, no clamp", 1, 0, true},
  };
  std::mt19937 rng(12);
  // Row 0 lies outside the rectangles below and must stay untouched, while rows 1 and 2 are
  // composited.
  const int w = 29, h = 3;
  for (CompositeRowKind rows : kRowKinds)
    for (CompositeMode mode : kAllModes)
      for (const Params& st : states) {
        const UseRows use(rows);
        SCOPED_TRACE(::testing::Message()
                     << "rows " << static_cast<int>(rows) << ", mode " << static_cast<int>(mode) << ", " << st.name);
        // A camera colour of any shade, so rims can refill past white and must saturate.
        const Color32 camera = painttest::RandomColor(rng);
        PixelBuffer painted = painttest::RandomImage(rng, w, h), mask = painttest::RandomImage(rng, w, h);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            Color32 p = camera;
            // About a quarter of the texels keep the camera colour, a quarter differ from it by
            // one bit and half are random, so painted and unpainted texels meet within one block.
            switch (rng() % 4) {
              case 0: break;
              case 1: {
                // Flipping a single bit guarantees a difference in exactly one channel, which a
                // comparison that skips a channel would miss.
                uint8_t* channels[] = {&p.r, &p.g, &p.b, &p.a};
                *channels[rng() % 4] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
              }
              default: p = painted.GetPixel(x, y);
            }
            painted.SetPixel(x, y, p);
          }
        const CompositeParams prm{camera, painttest::RandomColor(rng), st.forceAlpha, st.forceClamp,
                                  st.fill ? painttest::RandomColor(rng) : Color32{0, 0, 0, 0}};
        // Starts 0 to 8 with each width that still fits make 225 rectangles per state, covering
        // rows shorter than a block, whole blocks and leftovers.
        for (int x0 = 0; x0 < 9; ++x0)
          for (int width = 1; x0 + width <= w; ++width) {
            PixelBuffer out = painttest::RandomImage(rng, w, h);
            const PixelBuffer before = out;
            const IntRect rect{x0, 1, width, 2};
            ASSERT_TRUE(Composite(painted, mask, out, mode, prm, rect));
            for (int y = 0; y < h; ++y)
              for (int x = 0; x < w; ++x) {
                // No lower bound is needed for y, as the rectangle reaches the last row.
                const bool in = x >= rect.x && x < rect.xMax() && y >= rect.y;
                ASSERT_EQ(
                    out.GetPixel(x, y),
                    in ? ReferenceTexel(painted.GetPixel(x, y), mask.GetPixel(x, y), mode, prm) : before.GetPixel(x, y))
                    << "rect from " << x0 << ", " << width << " wide: texel " << x << "," << y;
              }
          }
      }
}

// What each mode shows, on texels whose answer is known by heart.
TEST(MaskComposite, ModesShowWhatTheyPromise) {
  const Color32 red{255, 0, 0, 255}, picture{10, 200, 30, 255}, magenta{255, 0, 255, 255};
  const Color32 opaqueMask{0, 0, 0, 255}, clearMask{255, 255, 255, 0};
  struct Case {
    const char* name;
    CompositeMode mode;
    Color32 painted, mask;
    float forceAlpha, forceClamp;
    Color32 expected;
    // Cases that leave this out get a fill of alpha 0, which means no fill even with a full clamp.
    Color32 fill{0, 0, 0, 0};
  };
  const Color32 blue{0, 0, 255, 255};
  // Camera and default colour are both kNotPainted here, so "unpainted" and "hidden" results look
  // alike. Colour survives where the mask clears the alpha, hence expected values such as (255, 0,
  // 0, 0).
  const Case cases[] = {
      {"unpainted shows the default colour", CompositeMode::OnlyColor, kNotPainted, opaqueMask, 1, 0, kNotPainted},
      {"paint shows as painted", CompositeMode::OnlyColor, red, opaqueMask, 1, 0, red},
      {"outside the mask nothing shows", CompositeMode::OnlyColor, red, clearMask, 1, 0, {255, 0, 0, 0}},
      {"half force alpha halves opacity", CompositeMode::OnlyColor, red, opaqueMask, 0.5f, 0, {255, 0, 0, 128}},
      {"clamp makes a faint stroke solid",
       CompositeMode::OnlyColor,
       {255, 0, 0, 40},
       opaqueMask,
       1,
       1,
       {255, 0, 0, 255}},
      {"clamp without a fill leaves unpainted texels", CompositeMode::OnlyColor, kNotPainted, opaqueMask, 1, 1,
       kNotPainted},
      {"clamp fills an unpainted texel", CompositeMode::OnlyColor, kNotPainted, opaqueMask, 1, 1, blue, blue},
      {"a fill never changes opaque paint", CompositeMode::OnlyColor, red, opaqueMask, 1, 1, red, blue},
      // Red at a third over white is (255, 170, 170, 87); over blue it would be (85, 0, 170), and
      // the white's own 1 % alpha leaves it that near.
      {"a rim takes the fill for the white under it",
       CompositeMode::OnlyColor,
       {255, 170, 170, 87},
       opaqueMask,
       1,
       1,
       {87, 2, 170, 255},
       blue},
      {"no clamp, no fill yet", CompositeMode::OnlyColor, kNotPainted, opaqueMask, 1, 0, kNotPainted, blue},
      {"the fill stays inside the mask", CompositeMode::OnlyColor, kNotPainted, clearMask, 1, 1, {0, 0, 255, 0}, blue},
      {"the fill is shaded by the picture",
       CompositeMode::ColorAndTexture,
       kNotPainted,
       picture,
       1,
       1,
       {0, 0, 30, 255},
       blue},
      {"texture modes take no fill", CompositeMode::TextureToTexture, kNotPainted, picture, 1, 1, picture, blue},
      {"none shows the buffer raw", CompositeMode::None, {1, 2, 3, 40}, opaqueMask, 1, 1, {1, 2, 3, 40}},
      {"any paint reveals the picture", CompositeMode::OnlyTexture, {0, 0, 255, 255}, picture, 1, 0, picture},
      {"magenta reveals the picture", CompositeMode::AlphaToTexture, magenta, picture, 1, 0, picture},
      {"white keeps it hidden", CompositeMode::AlphaToTexture, {255, 255, 255, 255}, picture, 1, 0, kNotPainted},
      {"magenta wipes the picture", CompositeMode::TextureToAlpha, magenta, picture, 1, 0, kNotPainted},
      {"unpainted keeps the picture", CompositeMode::TextureToAlpha, kNotPainted, picture, 1, 0, picture},
      {"paint replaces the picture", CompositeMode::TextureToTexture, red, picture, 1, 0, red},
      {"unpainted shows the picture", CompositeMode::TextureToTexture, kNotPainted, picture, 1, 0, picture},
      {"paint shaded by the picture",
       CompositeMode::ColorAndTexture,
       {255, 255, 0, 255},
       picture,
       1,
       0,
       {10, 200, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelBuffer painted(1, 1), mask(1, 1), out(1, 1);
    painted.SetPixel(0, 0, c.painted);
    mask.SetPixel(0, 0, c.mask);
    ASSERT_TRUE(Composite(painted, mask, out, c.mode, {kNotPainted, kNotPainted, c.forceAlpha, c.forceClamp, c.fill},
                          out.bounds()));
    EXPECT_EQ(out.GetPixel(0, 0), c.expected);
  }
}

// A refused call returns false, logs one error and leaves the output alone; an unknown mode logs
// too but still draws. The running log counts tie each entry to its call.
TEST(MaskComposite, MismatchedBuffersAndUnknownModesAreHandled) {
  test_support::LogCapture log{engine::LogLevel::Error};
  PixelBuffer painted(8, 8), mask(4, 4), out(8, 8);
  painted.Fill({1, 2, 3, 4});
  out.Fill({9, 9, 9, 9});
  EXPECT_FALSE(Composite(painted, mask, out, CompositeMode::OnlyColor, {}, out.bounds()));
  EXPECT_EQ(out.GetPixel(3, 3), (Color32{9, 9, 9, 9}));
  // The size fits this time, so only the channel order can cause the refusal.
  PixelBuffer argbMask(8, 8, PixelFormat::ARGB32);
  EXPECT_FALSE(Composite(painted, argbMask, out, CompositeMode::OnlyColor, {}, out.bounds()));
  EXPECT_EQ(log.size(), 2u);

  PixelBuffer fullMask(8, 8);
  fullMask.Fill({0, 0, 0, 255});
  // Raw rows: none, or rows shorter than the image, are refused before anything is written.
  std::vector<uint8_t> shortRows(7 * 4 * 8, 9);
  EXPECT_FALSE(Composite(painted, fullMask, nullptr, 8 * 4, CompositeMode::OnlyColor, {}, out.bounds()));
  // A stride of 28 bytes is less than the 32 that eight texels need; accepting it would make rows
  // overlap.
  EXPECT_FALSE(Composite(painted, fullMask, shortRows.data(), 7 * 4, CompositeMode::OnlyColor, {}, out.bounds()));
  EXPECT_EQ(shortRows, std::vector<uint8_t>(7 * 4 * 8, 9));
  EXPECT_EQ(log.size(), 4u);

  EXPECT_TRUE(Composite(painted, fullMask, out, static_cast<CompositeMode>(7), {}, out.bounds()));
  EXPECT_EQ(out.GetPixel(3, 3), (Color32{1, 2, 3, 4}));  // as None
  // One entry for the whole call, not one per row or texel.
  EXPECT_EQ(log.size(), 5u);
}

// A stroke's dirty rectangle is all that is redone; a mask that doesn't fit keeps the dirt for later.
TEST(MaskComposite, CompositeDirtyRedoesOnlyTheDirtyRectangle) {
  PaintSurface surface(64, 64, kNotPainted);
  PixelBuffer mask(64, 64);
  mask.Fill({0, 0, 0, 255});
  const CompositeParams prm{kNotPainted, kNotPainted, 1, 0};
  // A new surface starts out wholly dirty, so the first call composites all of it.
  EXPECT_EQ(CompositeDirty(surface, mask, CompositeMode::OnlyColor, prm), surface.bounds());
  EXPECT_EQ(surface.composite().GetPixel(63, 63), kNotPainted);

  // Paint texels directly (a stand-in for stamps) but only mark some of them dirty.
  surface.painted().Fill({0, 0, 255, 255}, {10, 10, 20, 20});
  // The paint covers texels 10 to 29 each way but only 10 to 14 are marked, so (12, 12) must be
  // redone while (20, 20) keeps its old composite.
  surface.MarkDirty({10, 10, 5, 5});
  EXPECT_EQ(CompositeDirty(surface, mask, CompositeMode::OnlyColor, prm), (IntRect{10, 10, 5, 5}));
  EXPECT_EQ(surface.composite().GetPixel(12, 12), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(surface.composite().GetPixel(20, 20), kNotPainted);
  // A successful call clears the dirt, which is why the next one finds nothing to do.
  EXPECT_TRUE(surface.dirty().empty());
  EXPECT_TRUE(CompositeDirty(surface, mask, CompositeMode::OnlyColor, prm).empty());

  test_support::LogCapture log{engine::LogLevel::Error};
  surface.MarkDirty({0, 0, 30, 30});
  EXPECT_TRUE(CompositeDirty(surface, PixelBuffer(32, 32), CompositeMode::OnlyColor, prm).empty());
  // Clearing the dirt on failure would leave these texels stale once a fitting mask arrives.
  EXPECT_EQ(surface.dirty(), (IntRect{0, 0, 30, 30}));
  EXPECT_EQ(log.size(), 1u);
}

// A scaled part's mask is sampled at the scaled size, texel centre to texel centre, never past it.
TEST(MaskComposite, ResampleNearestTakesTheTexelUnderEachCentre) {
  // Each texel stores its own column in red and row in green, so a sampled colour tells where it
  // came from.
  PixelBuffer src(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) src.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
  PixelBuffer up = ResampleNearest(src, 8, 3);
  ASSERT_EQ(up.width(), 8);
  // Column x samples at (x + 0.5) * 4 / 8: column 1 at 0.75 takes texel 0, column 2 at 1.25 takes
  // texel 1.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(up.GetPixel(x, 0).r, x / 2);
  EXPECT_EQ(up.GetPixel(0, 0).g, 0);
  EXPECT_EQ(up.GetPixel(0, 1).g, 1);  // centre 1.5/3 of the height lands in row 1
  EXPECT_EQ(up.GetPixel(0, 2).g, 1);
  // Centres fall at 0.67, 2.0 and 3.33 of the four columns, giving 0, 2 and 3; one exactly on a
  // border takes the texel after it.
  PixelBuffer down = ResampleNearest(src, 3, 1);
  EXPECT_EQ(down.GetPixel(0, 0).r, 0);
  EXPECT_EQ(down.GetPixel(1, 0).r, 2);
  EXPECT_EQ(down.GetPixel(2, 0).r, 3);
  EXPECT_EQ(ResampleNearest(src, 4, 2), src);
  test_support::LogCapture log{engine::LogLevel::Error};
  // An empty source or a zero target size gives an empty buffer and one error each.
  EXPECT_TRUE(ResampleNearest(PixelBuffer{}, 4, 4).empty());
  EXPECT_TRUE(ResampleNearest(src, 0, 4).empty());
  EXPECT_EQ(log.size(), 2u);
}
