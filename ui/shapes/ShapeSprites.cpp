#include "ui/shapes/ShapeSprites.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/BackgroundJobs.h"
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

// Shapes are screen furniture drawn with the same few sizes and styles again and again (every
// button, every popup build): one texture per look serves them all. Nobody writes into a shape's
// pixels; they stay readable for the brush read-back. Looks nobody shows are dropped once the
// cache holds too many bytes. Shared by every run of the process, as the art cache is.
constexpr size_t kShapeCacheBytes = 48u << 20;

struct ShapeCache {
  std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textures;
  size_t bytes = 0;

  void Put(const std::string& key, std::shared_ptr<engine::Texture> texture) {
    bytes += static_cast<size_t>(texture->width()) * texture->height() * sizeof(Color32);
    textures[key] = std::move(texture);
    if (bytes <= kShapeCacheBytes) return;
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.use_count() > 1) {
        ++it;
        continue;
      }
      bytes -= static_cast<size_t>(it->second->width()) * it->second->height() * sizeof(Color32);
      it = textures.erase(it);
    }
  }
};

std::string Key(char kind, int w, int h, float extra, const ShapeStyle& s) {
  char key[160];
  std::snprintf(key, sizeof key, "%c %d %d %a %u %u %a", kind, w, h, extra,
                s.fill.r | s.fill.g << 8 | s.fill.b << 16 | unsigned(s.fill.a) << 24,
                s.outline.r | s.outline.g << 8 | s.outline.b << 16 | unsigned(s.outline.a) << 24, s.outlinePx);
  return key;
}

// Rows a worker draws when a shape is big enough to split.
constexpr size_t kSplitPixels = 256 * 1024;
constexpr int kBands = 3;

// Big panels are mostly inside or outside: those pixels take one colour worked out once, and only
// the antialiased rim is blended pixel by pixel (to the same bytes). A big shape is drawn in
// bands, one here and the rest on workers, waited for before it is used.
template <typename Sdf>
std::shared_ptr<engine::Sprite> Rasterize(const std::string& key, int w, int h, const ShapeStyle& s, float ppu,
                                          Sdf sdf) {
  // Never destroyed: a texture must not outlive, at exit, the registry of GPU resources it sits in.
  static ShapeCache& cache = *new ShapeCache;
  if (auto it = cache.textures.find(key); it != cache.textures.end())
    return engine::Sprite::Create(it->second, {0.5f, 0.5f}, ppu);
  engine::FrameReport::Scope work("shape draw");
  w = std::max(w, 1);
  h = std::max(h, 1);
  const Color32 inside = Shade(s, 1, 1), outside = Shade(s, 0, 0);
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  auto rows = [&px, w, s, sdf, inside, outside](int from, int to) {
    for (int y = from; y < to; ++y) {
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
  };
  if (px.size() < kSplitPixels) {
    rows(0, h);
  } else {
    // A band no worker has started yet (they may be busy decoding) is drawn here instead; one a
    // worker took is waited for. A worker that comes late finds its band taken and leaves it.
    const int band = (h + kBands - 1) / kBands;
    auto taken = std::make_shared<std::array<std::atomic<bool>, kBands>>();
    std::vector<std::shared_future<void>> jobs(kBands);
    for (int i = 1; i < kBands; ++i)
      jobs[i] = engine::BackgroundJobs::Current().Submit([taken, i, &rows, band, h] {
        if (!(*taken)[i].exchange(true)) rows(std::min(h, i * band), std::min(h, (i + 1) * band));
      });
    for (int i = 0; i < kBands; ++i) {
      if (!(*taken)[i].exchange(true)) rows(std::min(h, i * band), std::min(h, (i + 1) * band));
      else jobs[i].wait();
    }
  }
  auto texture = engine::Texture::Adopt(w, h, std::move(px));
  cache.Put(key, texture);
  return engine::Sprite::Create(texture, {0.5f, 0.5f}, ppu);
}
}  // namespace

std::shared_ptr<engine::Sprite> RoundedRect(int w, int h, float radius, const ShapeStyle& style, float ppu) {
  float hw = w / 2.0f, hh = h / 2.0f;
  radius = std::min({radius, hw, hh});
  return Rasterize(Key('R', w, h, radius, style), w, h, style, ppu, [=](float x, float y) {
    float qx = std::fabs(x - hw) - (hw - radius), qy = std::fabs(y - hh) - (hh - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
  });
}

std::shared_ptr<engine::Sprite> Circle(int diameter, const ShapeStyle& style, float ppu) {
  float r = diameter / 2.0f;
  return Rasterize(Key('C', diameter, diameter, 0, style), diameter, diameter, style, ppu,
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
  return Rasterize(Key('A', size, size, 0, style), size, size, style, ppu, [=](float x, float y) {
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
