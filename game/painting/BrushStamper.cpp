/*
 * Holds one prepared brush and stamps it through a quad's fit. The caller asks HasSprite first and
 * calls SetSprite only on a mismatch, because SetSprite rebuilds the brush every time.
 */
#include "game/painting/BrushStamper.h"

#include "engine/paint/Brush.h"
#include "engine/paint/BrushStamp.h"

namespace GameMechanicsStorage::NewShapeColoring {

BrushStamper::BrushStamper() = default;
// Defined here, where Brush is a complete type; the unique_ptr in the header could not delete a
// forward-declared one.
BrushStamper::~BrushStamper() = default;

void BrushStamper::SetSprite(const void* key, const engine::Color32* rgba, int width, int height, engine::Vec2 pivot,
                             float pixelsPerUnit) {
  key_ = key;
  engine::PixelBuffer pixels = engine::PixelBuffer::FromRGBA(width, height, reinterpret_cast<const uint8_t*>(rgba),
                                                             static_cast<size_t>(width) * sizeof(engine::Color32));
  brush_ = std::make_unique<engine::Brush>(pixels, pivot, pixelsPerUnit);
}

engine::IntRect BrushStamper::Stamp(engine::PixelBuffer& target, const engine::QuadFit& fit, engine::Vec3 position,
                                    engine::Quat rotation, engine::Vec3 scale, engine::Color32 tint) {
  if (!brush_ || brush_->empty() || !fit.valid() || target.empty()) return {};
  // The fit maps to texels of one particular target size; on any other size the stamp would land
  // in the wrong place, so nothing is drawn and the empty rectangle reports no change.
  if (fit.width() != target.width() || fit.height() != target.height()) return {};
  engine::BrushPose pose{position, rotation, scale};
  return engine::StampBrush(target, *brush_, engine::SpriteToTexel(*brush_, pose, fit), tint, target.bounds());
}

}  // namespace GameMechanicsStorage::NewShapeColoring
