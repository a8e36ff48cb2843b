/*
 * Looks properties up with find, not operator[], so reading an unset name adds no entry and cannot
 * make HasFloat or HasColor true.
 */
#include "game/painting/PaintingMaterial.h"

namespace GameMechanicsStorage::NewShapeColoring {

std::shared_ptr<engine::PixelBuffer> PaintingMaterial::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

// Replaces what the name held. A null pointer is stored too, and GetTexture then reads as for an
// unset name.
void PaintingMaterial::SetTexture(const std::string& name, std::shared_ptr<engine::PixelBuffer> texture) {
  textures_[name] = std::move(texture);
}

float PaintingMaterial::GetFloat(const std::string& name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

engine::Color PaintingMaterial::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? engine::Color::White() : it->second;
}

}  // namespace GameMechanicsStorage::NewShapeColoring
