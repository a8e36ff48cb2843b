// A rectangle of a texture shown in the world: its pixels map to world units through
// pixelsPerUnit, and the pivot (normalised within the rectangle) sits at the object's origin.
#pragma once
#include <memory>

#include "engine/core/PixelsPerUnit.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  // `rect` in pixels of `texture` (origin bottom-left); it is clipped to the texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kDefaultPixelsPerUnit);
  // The whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kDefaultPixelsPerUnit);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units at scale 1.
  Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // The quad in the object's local units: the pivot is at (0, 0).
  Rect localRect() const;
  // Texture coordinates of the rectangle's lower-left and upper-right corners.
  Vec2 uvMin() const;
  Vec2 uvMax() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

}  // namespace engine
