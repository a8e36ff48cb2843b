// The off-screen target the painting camera stamps into, one per painting quad: an RGBA buffer
// with the rectangle changed since the part last copied it out.
#pragma once
#include "engine/core/IntRect.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/render/Texture.h"

namespace GameMechanicsStorage::NewShapeColoring {

struct PaintingRenderTexture {
  engine::PixelBuffer pixels;  // RGBA32, row 0 at the bottom
  engine::IntRect dirty;
  engine::FilterMode filter = engine::FilterMode::Point;

  void MarkDirty(engine::IntRect rect) {
    dirty = engine::IntRect::Union(dirty, engine::IntRect::Intersect(rect, pixels.bounds()));
  }
};

// Width and height in pixels.
struct TextureSize {
  int width = 0;
  int height = 0;
  bool operator==(const TextureSize&) const = default;
};

}  // namespace GameMechanicsStorage::NewShapeColoring
