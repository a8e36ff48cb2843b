/*
 * Turns a region of a painting render texture into a tinted, masked picture on the CPU and draws
 * it as a quad. Follow hooks ReadPainting to a camera's post-render event; each call reads the
 * region back and passes it to Composite, which updates the shown texture that Draw uses.
 * Composite keeps the last painting, its size and the colour, so the next call can limit its work
 * to what changed.
 */
#include "game/mechanics/shapecoloring/ShapeFigurePlane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace GameMechanicsStorage::ShapeColoring {
namespace {
constexpr const char* kVisibleZone = "_VisibleZone";
constexpr const char* kOffset = "_Offset";
constexpr const char* kColor = "_Color";
constexpr const char* kShape = "_Shape";
constexpr const char* kColoredZone = "_ColoredZone";

// How painted a pixel of the painting is: black is fully painted, white (or nothing) not at all.
float Paint(engine::Color32 c) {
  // Luma weights sum to 1, so light stays within 0 to 1. Opaque mid grey 128 gives light 0.502 and
  // paint 0.498; at alpha 0 the result is 0 whatever the colour.
  const float light = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
  return std::clamp(1.0f - light, 0.0f, 1.0f) * (c.a / 255.0f);
}
}  // namespace

engine::Vec2 ShapeFigureMaterial::GetVector(const std::string& name) const {
  auto it = vectors.find(name);
  return it == vectors.end() ? engine::Vec2{} : it->second;
}

engine::Color ShapeFigureMaterial::GetColor(const std::string& name) const {
  auto it = colors.find(name);
  return it == colors.end() ? engine::Color::White() : it->second;
}

void ShapeFigurePlane::Follow(engine::Camera* camera) {
  // The old subscription goes first, so the plane listens to one camera at a time; a null camera
  // just stops the following.
  if (camera_ && handle_) camera_->OnPostRender.Remove(handle_);
  camera_ = camera;
  handle_ = camera ? camera->OnPostRender.Add([this] { ReadPainting(); }, this) : 0;
}

void ShapeFigurePlane::OnDestroy() {
  // The handler captures this, so it must leave the event before the plane is gone.
  if (camera_ && handle_) camera_->OnPostRender.Remove(handle_);
  camera_ = nullptr;
}

void ShapeFigurePlane::ReadPainting() {
  // A skipped or failed read returns before Composite, so the picture shown earlier stays as it
  // was.
  if (!gameObject()->activeInHierarchy()) return;
  auto rt = material.renderTextures.find(kColoredZone);
  if (rt == material.renderTextures.end() || !rt->second) return;
  engine::RenderTexture* painting = rt->second;
  const engine::Vec2 offset = material.GetVector(kOffset), zone = material.GetVector(kVisibleZone);
  const int W = painting->width(), H = painting->height();
  // Offset and zone are fractions of the painting. With W = 100, offset 0.25 and zone 0.333, x is
  // 25 and w is 34: rounding up keeps the partly covered last column. The clamps keep the
  // rectangle inside the painting.
  const int x = std::clamp(static_cast<int>(offset.x * W), 0, W), y = std::clamp(static_cast<int>(offset.y * H), 0, H);
  const int w = std::clamp(static_cast<int>(std::ceil(zone.x * W)), 0, W - x);
  const int h = std::clamp(static_cast<int>(std::ceil(zone.y * H)), 0, H - y);
  if (w <= 0 || h <= 0) return;
  engine::Texture read(w, h);
  if (!painting->ReadPixels({x, y, w, h}, read, 0, 0)) return;
  std::vector<engine::Color32> pixels = read.GetPixels();
  Composite(pixels, w, h);
}

void ShapeFigurePlane::Composite(const std::vector<engine::Color32>& painted, int width, int height) {
  const engine::Color colour = material.GetColor(kColor);
  auto maskIt = material.textures.find(kShape);
  const engine::Texture* mask = maskIt == material.textures.end() ? nullptr : maskIt->second.get();
  const engine::Color32* maskPixels = mask ? mask->pixels() : nullptr;
  const bool any = width > 0 && height > 0 && painted.size() >= static_cast<size_t>(width) * height;
  const int ow = maskPixels ? mask->width() : std::max(width, 1),
            oh = maskPixels ? mask->height() : std::max(height, 1);

  // Only the output a changed painting pixel reaches (through the bilinear sampling) is redone; a new
  // size, colour or first look redoes it all.
  engine::IntRect region{0, 0, ow, oh};
  // The pixel-by-pixel comparison below needs a stored painting of the same size, so a size change
  // must take the full path.
  const bool whole = !shown_ || shown_->width() != ow || shown_->height() != oh || colour != lastColor_ ||
                     width != paintedW_ || height != paintedH_ || !any;
  if (!whole) {
    int px0 = width, px1 = -1, py0 = height, py1 = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const size_t k = static_cast<size_t>(y) * width + x;
        if (painted[k] == painted_[k]) continue;
        px0 = std::min(px0, x), px1 = std::max(px1, x), py0 = std::min(py0, y), py1 = std::max(py1, y);
      }
    if (px1 < 0) return;
    const float sx = static_cast<float>(ow) / width, sy = static_cast<float>(oh) / height;
    // Widens the changed span by the reach of the sampling plus one spare texel. From 4 painting
    // columns to 8 output columns, a change in column 1 gives i0 = 0 and i1 = 6, while columns 1
    // to 4 really depend on it.
    const int i0 = std::clamp(static_cast<int>(std::floor((px0 - 0.5f) * sx - 0.5f)) - 1, 0, ow);
    const int i1 = std::clamp(static_cast<int>(std::ceil((px1 + 1.5f) * sx - 0.5f)) + 1, 0, ow);
    const int j0 = std::clamp(static_cast<int>(std::floor((py0 - 0.5f) * sy - 0.5f)) - 1, 0, oh);
    const int j1 = std::clamp(static_cast<int>(std::ceil((py1 + 1.5f) * sy - 0.5f)) + 1, 0, oh);
    region = {i0, j0, i1 - i0, j1 - j0};
  }
  painted_ = painted;
  paintedW_ = width;
  paintedH_ = height;
  lastColor_ = colour;
  // A new texture is made just when the size differs, and then the region is the whole output, so
  // no texel of it stays unwritten.
  if (!shown_ || shown_->width() != ow || shown_->height() != oh) shown_ = engine::Texture::Create(ow, oh);
  if (region.width <= 0 || region.height <= 0) return;

  std::vector<engine::Color32> out(static_cast<size_t>(region.width) * region.height);
  const engine::Color32 c32 = engine::Color32::From(colour);
  auto at = [&](int x, int y) { return Paint(painted[static_cast<size_t>(y) * width + x]); };
  for (int j = region.y; j < region.y + region.height; ++j) {
    // Bilinear sampling of the coarse painting, so a stroke's edge is soft at the mask's resolution.
    const float fy = any ? std::clamp((j + 0.5f) / oh * height - 0.5f, 0.0f, height - 1.0f) : 0;
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, std::max(height - 1, 0));
    const float ty = fy - y0;
    for (int i = region.x; i < region.x + region.width; ++i) {
      float paint = 0;
      if (any) {
        // Maps texel centres to painting pixel centres. For i = 3, ow = 8 and width = 4, fx is
        // 1.25: three quarters of column 1 and one quarter of column 2.
        const float fx = std::clamp((i + 0.5f) / ow * width - 0.5f, 0.0f, width - 1.0f);
        const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, width - 1);
        const float tx = fx - x0;
        paint = (at(x0, y0) * (1 - tx) + at(x1, y0) * tx) * (1 - ty) + (at(x0, y1) * (1 - tx) + at(x1, y1) * tx) * ty;
      }
      const float inside = maskPixels ? maskPixels[static_cast<size_t>(j) * ow + i].a / 255.0f : 1.0f;
      const float a = paint * inside * colour.a;
      // The colour channels stay at full strength and coverage goes into alpha alone: paint 0.5
      // under mask 0.5 with an opaque colour stores 64.
      out[static_cast<size_t>(j - region.y) * region.width + (i - region.x)] = {
          c32.r, c32.g, c32.b, static_cast<uint8_t>(std::lround(a * 255))};
    }
  }
  shown_->SetPixels(region, out.data(), out.size());
}

void ShapeFigurePlane::Draw(engine::DrawList& list) {
  if (!shown_) return;
  const engine::Mat4& m = transform()->localToWorld();
  engine::RenderVertex v[4] = {{m.MultiplyPoint({-0.5f, -0.5f, 0}), {255, 255, 255, 255}, {0, 0}},
                               {m.MultiplyPoint({0.5f, -0.5f, 0}), {255, 255, 255, 255}, {1, 0}},
                               {m.MultiplyPoint({0.5f, 0.5f, 0}), {255, 255, 255, 255}, {1, 1}},
                               {m.MultiplyPoint({-0.5f, 0.5f, 0}), {255, 255, 255, 255}, {0, 1}}};
  list.AddQuad(shown_.get(), v);
}

engine::Bounds ShapeFigurePlane::bounds() const {
  const engine::Vec3 s = transform()->lossyScale();
  // The second value is half the size; abs keeps it positive when a negative scale mirrors the
  // plane.
  return {transform()->position(), {std::abs(s.x) / 2, std::abs(s.y) / 2, 0}};
}

}  // namespace GameMechanicsStorage::ShapeColoring
