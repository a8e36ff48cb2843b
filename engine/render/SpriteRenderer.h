// Draws a sprite at its object's transform, tinted by `color` (alpha included) and optionally
// mirrored about the pivot.
#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void Draw(DrawList& list) override;
  // Empty (zero extents at the object's position) without a sprite.
  Bounds bounds() const override;
};

}  // namespace engine
