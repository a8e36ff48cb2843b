// How a paintable part combines its painting with its mask, and which pixels count as painted.
#pragma once

namespace GameMechanicsStorage::NewShapeColoring {

// Values match the CPU composite's modes, so one converts to the other with a cast.
enum class PaintingShapeMode : int {
  None = 0,
  OnlyColor = 1,
  OnlyTexture = 2,
  AlphaToTexture = 3,
  TextureToAlpha = 4,
  TextureToTexture = 5,
  ColorAndTexture = 10,
};

}  // namespace GameMechanicsStorage::NewShapeColoring
