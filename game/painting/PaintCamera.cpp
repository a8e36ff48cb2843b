/*
 * A render runs in a fixed order: clear if asked, stamp the visible brush, run the command
 * buffers, then raise OnPostRender. With clearFlags at Nothing the earlier stamps stay in the
 * texture, which is how a painting builds up. Without a usable target the whole render is skipped,
 * the event included.
 */
#include "game/painting/PaintCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace GameMechanicsStorage::NewShapeColoring {

void PaintCamera::SetOrthographicProjection(float width, float height) { projection_ = {width, height}; }

// Computed from the transform and projection at each call, so moving the camera takes effect with
// the very next stamp.
engine::QuadFit PaintCamera::Fit() const {
  if (!targetTexture || targetTexture->pixels.empty()) return {};
  // The projection's signed size does the mirroring; the transform's sign scale is left out so a
  // mirrored quad is not mirrored twice.
  return engine::QuadFit::Make(transform()->position(), transform()->rotation(), {projection_.x, projection_.y, 1},
                               targetTexture->pixels.width(), targetTexture->pixels.height());
}

void PaintCamera::Render() {
  if (!targetTexture || targetTexture->pixels.empty()) return;
  ++renders_;
  PaintingRenderTexture& target = *targetTexture;
  if (clearFlags == CameraClearFlags::SolidColor) {
    target.pixels.Fill(engine::Color32::From(backgroundColor));
    // A clear touches the whole texture, while a stamp below marks only the rectangle it may have
    // changed.
    target.MarkDirty(target.pixels.bounds());
  }
  engine::SpriteRenderer* brush = drawnSprite;
  if (brush && brush->IsActiveAndEnabled() && brush->sprite && brush->sprite->texture() && brush->color.a > 0) {
    const engine::Sprite& sprite = *brush->sprite;
    // The sprite's address is the cache key, so reading its pixels back happens only when another
    // sprite is assigned; pixels changed in place under the same sprite are not picked up.
    if (!stamper_.HasSprite(&sprite)) {
      engine::Rect r = sprite.rect();
      std::vector<engine::Color32> pixels = sprite.texture()->GetPixels(engine::IntRect{
          static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)});
      stamper_.SetSprite(&sprite, pixels.data(), static_cast<int>(r.width), static_cast<int>(r.height), sprite.pivot(),
                         sprite.pixelsPerUnit());
    }
    engine::Transform* t = brush->transform();
    target.MarkDirty(stamper_.Stamp(target.pixels, Fit(), t->position(), t->rotation(), t->lossyScale(),
                                    engine::Color32::From(brush->color)));
  }
  // A buffer may replace the list while it runs.
  auto buffers = commandBuffers_;
  for (auto& [name, buffer] : buffers)
    if (buffer) buffer();
  // Raised last, so listeners read a texture that already holds this render's stamp.
  OnPostRender.Invoke();
}

void PaintCamera::AddCommandBuffer(std::string name, CommandBuffer buffer) {
  commandBuffers_.emplace_back(std::move(name), std::move(buffer));
}

}  // namespace GameMechanicsStorage::NewShapeColoring
