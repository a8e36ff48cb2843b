/*
 * Turns a graphic's rectangle into one tinted, textured quad in world space. Drawing, bounds and
 * the canvas's hit test all go through Covered, so a picture that keeps its proportions is drawn,
 * measured and touched over the same area. The subclasses supply only the picture's pixel size and
 * the texture part to show.
 */
#include "engine/canvas/CanvasGraphic.h"

#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"

namespace engine {

// Set from the start, so the mark does not wait for the first canvas layout.
CanvasGraphic::CanvasGraphic() { drawnByOverlay = true; }

CanvasRect* CanvasGraphic::canvasRect() const {
  return gameObject() ? gameObject()->GetComponent<CanvasRect>() : nullptr;
}

void CanvasGraphic::DrawRect(DrawList& list, Texture* texture, Vec2 uv0, Vec2 uv1) {
  CanvasRect* r = canvasRect();
  if (!r) return;
  Color c{color.r * buttonTint_.r, color.g * buttonTint_.g, color.b * buttonTint_.b, color.a * buttonTint_.a};
  if (c.a <= 0) return;
  Rect q = Covered(r->localRect());
  if (q.width <= 0 || q.height <= 0) return;
  const Mat4& m = transform()->localToWorld();
  Color32 tint = Color32::From(c);
  RenderVertex v[4] = {
      {m.MultiplyPoint({q.x, q.y, 0}), tint, {uv0.x, uv0.y}},
      {m.MultiplyPoint({q.xMax(), q.y, 0}), tint, {uv1.x, uv0.y}},
      {m.MultiplyPoint({q.xMax(), q.yMax(), 0}), tint, {uv1.x, uv1.y}},
      {m.MultiplyPoint({q.x, q.yMax(), 0}), tint, {uv0.x, uv1.y}},
  };
  // Blending is skipped only when neither the texture nor the tint can let anything through; a
  // plain colour without a texture is still drawn with blending.
  const bool opaque = texture && texture->opaque() && tint.a == 255;
  list.AddQuad(texture, v, opaque ? BlendMode::Opaque : BlendMode::Alpha);
}

Bounds CanvasGraphic::bounds() const {
  CanvasRect* r = canvasRect();
  // Without a rectangle the bounds shrink to a point at the object's position.
  if (!r) return {transform()->position(), {}};
  Rect q = Covered(r->localRect());
  const Mat4& m = transform()->localToWorld();
  Bounds b{m.MultiplyPoint({q.x, q.y, 0}), {}};
  // All four corners are taken, since a rotated transform can make any of them the outermost.
  b.Encapsulate(m.MultiplyPoint({q.xMax(), q.y, 0}));
  b.Encapsulate(m.MultiplyPoint({q.xMax(), q.yMax(), 0}));
  b.Encapsulate(m.MultiplyPoint({q.x, q.yMax(), 0}));
  return b;
}

Rect CanvasGraphic::FitAspect(Rect r, float aspect) {
  // Written as a negation so that a NaN aspect also returns the rectangle unchanged.
  if (!(aspect > 0) || r.width <= 0 || r.height <= 0) return r;
  // Too wide, so the height decides: 200 by 100 at aspect 1 becomes 100 by 100, moved 50 to the
  // right.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  // Too tall, so the width decides: 100 by 200 at aspect 2 becomes 100 by 50, moved up by 75.
  const float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

Rect CanvasGraphic::Covered(Rect r) const {
  if (!preserveAspect) return r;
  const Vec2 px = contentPixels();
  // With no picture there are no proportions to keep, so the whole rectangle is covered.
  if (px.x <= 0 || px.y <= 0) return r;
  return FitAspect(r, px.x / px.y);
}

Vec2 CanvasImage::contentPixels() const {
  if (!sprite) return {};
  return {sprite->rect().width, sprite->rect().height};
}

Vec2 CanvasRawImage::contentPixels() const {
  if (!texture) return {};
  // Only the shown part counts: a 1920 by 1080 texture with a uvRect width of 0.5 measures 960 by
  // 1080.
  return {static_cast<float>(texture->width()) * uvRect.width, static_cast<float>(texture->height()) * uvRect.height};
}

void CanvasImage::Draw(DrawList& list) {
  if (sprite) DrawRect(list, sprite->texture().get(), sprite->uvMin(), sprite->uvMax());
  else DrawRect(list, nullptr, {}, {});
}

void CanvasRawImage::Draw(DrawList& list) {
  DrawRect(list, texture.get(), {uvRect.x, uvRect.y}, {uvRect.xMax(), uvRect.yMax()});
}

}  // namespace engine
