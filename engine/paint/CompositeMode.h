// How a paintable part combines its painting with its mask, and which pixels count as painted
// (the formulas are in MaskComposite.h). The game knows it as PaintingShapeMode.
#pragma once

namespace engine {

// Values are the part's mode numbers in the content.
enum class CompositeMode : int {
  None = 0,
  OnlyColor = 1,
  OnlyTexture = 2,
  AlphaToTexture = 3,
  TextureToAlpha = 4,
  TextureToTexture = 5,
  ColorAndTexture = 10,
};

}  // namespace engine
