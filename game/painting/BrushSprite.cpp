/*
 * Builds a new white disc sprite on each call, with only the alpha varying from texel to texel.
 */
#include "game/painting/BrushSprite.h"

#include <cmath>

namespace GameMechanicsStorage::NewShapeColoring {

std::shared_ptr<engine::Sprite> MakeBrushSprite() {
  auto texture = engine::Texture::Create(kBrushSpriteSide, kBrushSpriteSide);
  for (int y = 0; y < kBrushSpriteSide; ++y)
    for (int x = 0; x < kBrushSpriteSide; ++x) {
      float dx = (x + 0.5f) / kBrushSpriteSide * 2 - 1, dy = (y + 0.5f) / kBrushSpriteSide * 2 - 1;
      // Opaque up to 0.88 of the radius, half transparent at 0.94 and gone at the rim.
      float edge = (1.0f - std::sqrt(dx * dx + dy * dy)) / kBrushSoftEdge;
      texture->SetPixel(x, y, {255, 255, 255, engine::ToByte(edge)});
    }
  return engine::Sprite::Create(texture, {0.5f, 0.5f}, static_cast<float>(kBrushSpriteSide));
}

}  // namespace GameMechanicsStorage::NewShapeColoring
