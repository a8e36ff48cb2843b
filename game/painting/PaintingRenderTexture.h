// The off-screen target the painting camera stamps into, one per painting quad: an RGBA buffer
// with the rectangle changed since the part last copied it out, and the one changed since its
// progress was last counted (kept apart, so taking one never loses the other's dirt).
#pragma once
#include <utility>

#include "engine/core/IntRect.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/render/Texture.h"

namespace GameMechanicsStorage::NewShapeColoring {

struct PaintingRenderTexture {
  engine::PixelBuffer pixels;     // RGBA32, row 0 at the bottom
  engine::IntRect dirty;          // since the last copy to the part's quad
  engine::IntRect progressDirty;  // since the last progress check
  engine::FilterMode filter = engine::FilterMode::Point;

  void MarkDirty(engine::IntRect rect) {
    rect = engine::IntRect::Intersect(rect, pixels.bounds());
    dirty = engine::IntRect::Union(dirty, rect);
    progressDirty = engine::IntRect::Union(progressDirty, rect);
  }
  engine::IntRect TakeProgressDirty() { return std::exchange(progressDirty, {}); }
};

// Width and height in pixels.
struct TextureSize {
  int width = 0;
  int height = 0;
  bool operator==(const TextureSize&) const = default;
};

}  // namespace GameMechanicsStorage::NewShapeColoring
