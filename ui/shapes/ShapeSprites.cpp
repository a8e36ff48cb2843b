#include "ui/shapes/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/FrameReport.h"

namespace ui {
namespace {
using engine::Color32;

// Signed distance (pixels, negative inside) to coverage with one pixel of antialiasing.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

Color32 Over(Color32 top, float topCov, Color32 bottom, float bottomCov) {
  float ta = top.a / 255.0f * topCov, ba = bottom.a / 255.0f * bottomCov;
  float a = ta + ba * (1 - ta);
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](uint8_t t, uint8_t b) { return static_cast<uint8_t>(std::lround((t * ta + b * ba * (1 - ta)) / a)); };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), static_cast<uint8_t>(std::lround(a * 255))};
}

// Outline ring under the fill, so the fill's soft edge blends into the outline.
Color32 Shade(const ShapeStyle& s, float shape, float inner) {
  return s.outlinePx > 0 ? Over(s.fill, inner, s.outline, shape) : Over(s.fill, shape, {0, 0, 0, 0}, 0);
}

// Big panels are mostly inside or outside: those pixels take one colour worked out once, and only
// the antialiased rim is blended pixel by pixel (to the same bytes).
template <typename Sdf>
std::shared_ptr<engine::Sprite> Rasterize(int w, int h, const ShapeStyle& s, float ppu, Sdf sdf) {
  engine::FrameReport::Scope work("shape draw");
  w = std::max(w, 1);
  h = std::max(h, 1);
  const Color32 inside = Shade(s, 1, 1), outside = Shade(s, 0, 0);
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    Color32* row = &px[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      const float d = sdf(x + 0.5f, y + 0.5f);
      const float shape = Coverage(d);
      const float inner = s.outlinePx > 0 ? Coverage(d + s.outlinePx) : shape;
      if (shape == 1 && inner == 1) row[x] = inside;
      else if (shape == 0 && inner == 0) row[x] = outside;
      else row[x] = Shade(s, shape, inner);
    }
  }
  return engine::Sprite::Create(engine::Texture::Adopt(w, h, std::move(px)), {0.5f, 0.5f}, ppu);
}
}  // namespace

std::shared_ptr<engine::Sprite> RoundedRect(int w, int h, float radius, const ShapeStyle& style, float ppu) {
  float hw = w / 2.0f, hh = h / 2.0f;
  radius = std::min({radius, hw, hh});
  return Rasterize(w, h, style, ppu, [=](float x, float y) {
    float qx = std::fabs(x - hw) - (hw - radius), qy = std::fabs(y - hh) - (hh - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
  });
}

std::shared_ptr<engine::Sprite> Circle(int diameter, const ShapeStyle& style, float ppu) {
  float r = diameter / 2.0f;
  return Rasterize(diameter, diameter, style, ppu,
                   [=](float x, float y) { return std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) - r; });
}

std::shared_ptr<engine::Sprite> PlayArrow(int size, const ShapeStyle& style, float ppu) {
  // Triangle pointing right, inset so its rounding fits.
  float s = static_cast<float>(size), round = s * 0.08f;
  engine::Vec2 a{s * 0.28f, s * 0.2f}, b{s * 0.28f, s * 0.8f}, c{s * 0.8f, s * 0.5f};
  auto edge = [](engine::Vec2 p, engine::Vec2 p0, engine::Vec2 p1) {
    engine::Vec2 e = p1 - p0, w = p - p0;
    float t = std::clamp(engine::Vec2::Dot(w, e) / engine::Vec2::Dot(e, e), 0.0f, 1.0f);
    return (w - e * t).Length();
  };
  return Rasterize(size, size, style, ppu, [=](float x, float y) {
    engine::Vec2 p{x, y};
    float d = std::min({edge(p, a, b), edge(p, b, c), edge(p, c, a)});
    auto side = [&](engine::Vec2 p0, engine::Vec2 p1) {
      return (p1.x - p0.x) * (p.y - p0.y) - (p1.y - p0.y) * (p.x - p0.x);
    };
    float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    bool inside = (s1 <= 0 && s2 <= 0 && s3 <= 0) || (s1 >= 0 && s2 >= 0 && s3 >= 0);
    // Pulling the edge out by `round` rounds the corners of the inset triangle.
    return (inside ? -d : d) - round;
  });
}

}  // namespace ui
