// Stamps a brush sprite's pixels into a painting target as the painting camera would render them.
// Keeps the prepared brush between stamps and prepares it again only when the sprite changes.
// (The paint kernels' brush header clashes with the sprite header, so it stays out of this one.)
#pragma once
#include <memory>

#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/paint/QuadFit.h"

namespace engine {
class Brush;
}

namespace GameMechanicsStorage::NewShapeColoring {

class BrushStamper {
 public:
  BrushStamper();
  ~BrushStamper();
  BrushStamper(const BrushStamper&) = delete;
  BrushStamper& operator=(const BrushStamper&) = delete;

  // `key` names the sprite: the same key keeps the brush made before. `rgba` is width x height
  // pixels, bottom row first; `pivot` is normalised.
  void SetSprite(const void* key, const engine::Color32* rgba, int width, int height, engine::Vec2 pivot,
                 float pixelsPerUnit);
  bool HasSprite(const void* key) const { return brush_ && key_ == key; }
  // One stamp with the sprite at the given world pose; returns the texels it may have changed.
  engine::IntRect Stamp(engine::PixelBuffer& target, const engine::QuadFit& fit, engine::Vec3 position,
                        engine::Quat rotation, engine::Vec3 scale, engine::Color32 tint);

 private:
  const void* key_ = nullptr;
  std::unique_ptr<engine::Brush> brush_;
};

}  // namespace GameMechanicsStorage::NewShapeColoring
