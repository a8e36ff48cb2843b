/*
 * Paints small pictures pixel by pixel from circles and capsules. Each sprite function lists its
 * layers from back to front, PaintBlobs turns them into a texture, and the sprite is made from
 * that; the shadow alone skips the painting. Within PaintBlobs, SegmentDistance gives the distance
 * to a shape, from which come the coverage and the mix of fill and outline, and Over lays the
 * result on what is already there. Coordinates are pixels with y going up.
 */
#include "game/tutorial/TutorialArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace game::art {
namespace {
using engine::Color32;
using engine::Vec2;

constexpr Color32 kInk{60, 50, 70, 255};
constexpr float kOutline = 10;

// Projects the point on the segment and clamps to its ends, which gives capsules their round caps.
// A circle has both ends equal, so its length is 0 and t stays 0: from (0, 0) to (3, 4) the
// distance is 5.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
  return std::sqrt(dx * dx + dy * dy);
}

// Blends with colours not multiplied by alpha, hence the division by the resulting alpha. Opaque
// ink at half coverage over an empty pixel keeps its full colour and gets alpha 128; without the
// division the edges would darken.
Color32 Over(Color32 dst, Color32 src, float coverage) {
  const float a = coverage * src.a / 255.0f;
  if (a <= 0) return dst;
  const float da = dst.a / 255.0f;
  const float outA = a + da * (1 - a);
  auto mix = [&](uint8_t s, uint8_t d) {
    return static_cast<uint8_t>((s * a + d * da * (1 - a)) / std::max(outA, 1e-6f) + 0.5f);
  };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<uint8_t>(outA * 255 + 0.5f)};
}

// The difference is taken as int, so it may be negative; t must lie within 0 to 1 for the result
// to fit a byte.
Color32 Lerp(Color32 a, Color32 b, float t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Blob Circle(float x, float y, float r) { return {{x, y}, {x, y}, r}; }
Blob Capsule(float x0, float y0, float x1, float y1, float r) { return {{x0, y0}, {x1, y1}, r}; }
}  // namespace

std::shared_ptr<engine::Texture> PaintBlobs(int width, int height, const std::vector<BlobLayer>& layers) {
  std::vector<Color32> pixels(static_cast<size_t>(width) * height, Color32{0, 0, 0, 0});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      Color32& out = pixels[static_cast<size_t>(y) * width + x];
      for (const BlobLayer& layer : layers) {
        // The signed distance to the nearest blob's edge, negative inside. The large start value
        // means no blob is near, which gives coverage 0 and skips the layer.
        float d = 1e9f;
        for (const Blob& b : layer.blobs) {
          // A pixel a whole pixel outside a blob's box takes nothing from it: skip the distance.
          const float reach = b.radius + 1;
          if (p.x < std::min(b.a.x, b.b.x) - reach || p.x > std::max(b.a.x, b.b.x) + reach ||
              p.y < std::min(b.a.y, b.b.y) - reach || p.y > std::max(b.a.y, b.b.y) + reach)
            continue;
          // Taking the smallest distance merges the layer's blobs into one shape, so no outline is
          // drawn where they overlap. Shapes that need their own outline must go in separate
          // layers.
          d = std::min(d, SegmentDistance(p, b.a, b.b) - b.radius);
        }
        // One pixel of smoothing centred on the edge: 1 at d = -0.5, 0.5 on the edge, 0 at d =
        // 0.5.
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage <= 0) continue;
        // The outline grows inwards. With a width of 10, d = -4 gives 0, pure outline, and d =
        // -10.5 gives 1, pure fill. At width 0 the edge still mixes both colours, so such layers
        // pass the same colour twice.
        const float inner = std::clamp(0.5f - (d + layer.outlinePx), 0.0f, 1.0f);
        out = Over(out, Lerp(layer.outline, layer.fill, inner), coverage);
      }
    }
  auto texture = engine::Texture::Create(width, height);
  texture->SetPixels(std::move(pixels));
  return texture;
}

std::shared_ptr<engine::Sprite> HandSprite() {
  constexpr int w = 190, h = 250;
  constexpr Color32 skin{255, 214, 172, 255};
  constexpr Color32 sleeve{110, 190, 255, 255};
  const std::vector<BlobLayer> layers{
      {{Capsule(72, 26, 128, 26, 26)}, sleeve, kInk, kOutline},
      // Palm and thumb, then three folded fingers, then the pointing finger over the palm.
      {{Circle(100, 92, 52), Capsule(80, 70, 120, 70, 42), Capsule(52, 96, 32, 134, 19)}, skin, kInk, kOutline},
      {{Circle(151, 104, 20)}, skin, kInk, kOutline},
      {{Circle(140, 126, 21)}, skin, kInk, kOutline},
      {{Circle(120, 140, 22)}, skin, kInk, kOutline},
      {{Capsule(86, 120, 86, 214, 24)}, skin, kInk, kOutline},
      // A soft shine on the fingertip.
      {{Capsule(78, 196, 78, 208, 5)}, {255, 240, 220, 255}, {255, 240, 220, 255}, 0},
  };
  // The fingertip (the finger's top) is the point the hand touches.
  return engine::Sprite::Create(PaintBlobs(w, h, layers), {86.0f / w, 234.0f / h});
}

// Four pixels at one pixel a unit make a sheet 4 units wide, so covering 20 units takes a scale of
// 5.
std::shared_ptr<engine::Sprite> ShadowSprite() {
  return engine::Sprite::Create(engine::Texture::Create(4, 4, {20, 20, 40, 255}), {0.5f, 0.5f}, 1.0f);
}

// The mouth's two strokes meet at y 70, below their outer ends at 80, which makes a smile as y
// goes up.
std::shared_ptr<engine::Sprite> SunDiscSprite() {
  constexpr int s = 200;
  const std::vector<BlobLayer> layers{
      {{Circle(100, 100, 80)}, {255, 214, 40, 255}, {240, 140, 30, 255}, kOutline},
      {{Circle(72, 112, 9), Circle(128, 112, 9)}, kInk, kInk, 0},
      {{Capsule(74, 80, 100, 70, 6), Capsule(100, 70, 126, 80, 6)}, kInk, kInk, 0},
      {{Circle(58, 88, 11), Circle(142, 88, 11)}, {255, 160, 120, 200}, {255, 160, 120, 200}, 0},
  };
  return engine::Sprite::Create(PaintBlobs(s, s, layers));
}

std::shared_ptr<engine::Sprite> SunRaysSprite() {
  constexpr int s = 320;
  BlobLayer rays{{}, {255, 190, 40, 255}, {240, 140, 30, 255}, 8};
  for (int i = 0; i < 10; ++i) {
    const float a = i * 6.2831853f / 10;
    // Ten rays, 36 degrees apart. With the caps of radius 16 they run from 84 to 154 pixels off
    // the centre: just outside the disc's radius of 80 and within the half width of 160.
    rays.blobs.push_back(Capsule(160 + 100 * std::cos(a), 160 + 100 * std::sin(a), 160 + 138 * std::cos(a),
                                 160 + 138 * std::sin(a), 16));
  }
  return engine::Sprite::Create(PaintBlobs(s, s, {rays}));
}

std::shared_ptr<engine::Sprite> FlameSprite() {
  constexpr int w = 140, h = 190;
  const std::vector<BlobLayer> layers{
      {{Circle(70, 58, 46), Circle(70, 96, 34), Circle(72, 130, 22), Circle(76, 158, 11)},
       {255, 120, 40, 255},
       {200, 60, 30, 255},
       kOutline},
      {{Circle(70, 52, 26), Circle(70, 78, 18), Circle(72, 100, 10)}, {255, 226, 80, 255}, {255, 226, 80, 255}, 0},
  };
  // The lowest circle ends at 58 - 46 = 12 pixels, so the pivot sits exactly on the flame's foot;
  // moving that circle means changing the pivot too.
  return engine::Sprite::Create(PaintBlobs(w, h, layers), {0.5f, 12.0f / h});
}

// The logs cross at (100, 40). Being separate layers, the second keeps its outline where it passes
// over the first.
std::shared_ptr<engine::Sprite> LogsSprite() {
  constexpr int w = 200, h = 80;
  const std::vector<BlobLayer> layers{
      {{Capsule(30, 30, 170, 50, 18)}, {160, 100, 60, 255}, kInk, kOutline},
      {{Capsule(30, 50, 170, 30, 18)}, {180, 116, 70, 255}, kInk, kOutline},
  };
  return engine::Sprite::Create(PaintBlobs(w, h, layers), {0.5f, 0.6f});
}

// One layer, so a single outline runs round all the puffs. The capsule fills the gaps below them
// and gives a flat base at 52 - 36 = 16 pixels.
std::shared_ptr<engine::Sprite> CloudSprite() {
  constexpr int w = 300, h = 170;
  const std::vector<BlobLayer> layers{
      {{Circle(80, 70, 52), Circle(150, 98, 64), Circle(222, 74, 50), Capsule(80, 52, 222, 52, 36)},
       {255, 255, 255, 255},
       {150, 185, 220, 255},
       kOutline},
  };
  return engine::Sprite::Create(PaintBlobs(w, h, layers));
}

std::shared_ptr<engine::Sprite> PondSprite() {
  constexpr int w = 340, h = 140;
  const std::vector<BlobLayer> layers{
      {{Capsule(90, 70, 250, 70, 58)}, {110, 190, 240, 255}, {60, 120, 190, 255}, kOutline},
  };
  return engine::Sprite::Create(PaintBlobs(w, h, layers));
}

// The alpha of 190 is scaled by the coverage, so the glint stays see-through in the middle and
// fades out at its edge.
std::shared_ptr<engine::Sprite> GlintSprite() {
  constexpr int w = 60, h = 100;
  const std::vector<BlobLayer> layers{
      {{Capsule(20, 24, 40, 76, 10)}, {255, 255, 255, 190}, {255, 255, 255, 190}, 0},
  };
  return engine::Sprite::Create(PaintBlobs(w, h, layers));
}

}  // namespace game::art
