// Soft-edged shapes drawn into textures at run time: rounded panels, circles and arrows for
// screen furniture that needs no drawn art.
#pragma once
#include <memory>

#include "engine/core/Color32.h"
#include "engine/render/Sprite.h"

namespace ui {

struct ShapeStyle {
  engine::Color32 fill{255, 255, 255, 255};
  engine::Color32 outline{40, 40, 60, 255};
  float outlinePx = 0;
};

// A w x h pixel rounded rectangle (radius in pixels), with a pivot at its centre.
std::shared_ptr<engine::Sprite> RoundedRect(int w, int h, float radius, const ShapeStyle& style,
                                            float pixelsPerUnit = engine::kDefaultPixelsPerUnit);
std::shared_ptr<engine::Sprite> Circle(int diameter, const ShapeStyle& style,
                                       float pixelsPerUnit = engine::kDefaultPixelsPerUnit);
// A right-pointing rounded triangle, as on a play button.
std::shared_ptr<engine::Sprite> PlayArrow(int size, const ShapeStyle& style,
                                          float pixelsPerUnit = engine::kDefaultPixelsPerUnit);

}  // namespace ui
