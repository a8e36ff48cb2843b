#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
struct Quad {
  Vec3 corners[4];  // lower-left, lower-right, upper-right, upper-left
};

Quad WorldQuad(const Sprite& s, const Mat4& toWorld, bool flipX, bool flipY) {
  Rect r = s.localRect();
  float x0 = r.x, x1 = r.xMax(), y0 = r.y, y1 = r.yMax();
  // Mirroring about the pivot is mirroring the local corners through the origin.
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  return {{toWorld.MultiplyPoint({x0, y0, 0}), toWorld.MultiplyPoint({x1, y0, 0}), toWorld.MultiplyPoint({x1, y1, 0}),
           toWorld.MultiplyPoint({x0, y1, 0})}};
}
}  // namespace

void SpriteRenderer::Draw(DrawList& list) {
  if (!sprite || color.a <= 0) return;
  Quad q = WorldQuad(*sprite, transform()->localToWorld(), flipX, flipY);
  Vec2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
  Color32 tint = Color32::From(color);
  RenderVertex v[4] = {
      {q.corners[0], tint, {uv0.x, uv0.y}},
      {q.corners[1], tint, {uv1.x, uv0.y}},
      {q.corners[2], tint, {uv1.x, uv1.y}},
      {q.corners[3], tint, {uv0.x, uv1.y}},
  };
  // An opaque picture drawn untinted covers what is behind it whole: blending would change nothing.
  Texture* texture = sprite->texture().get();
  const bool opaque = texture && texture->opaque() && tint.a == 255;
  list.AddQuad(texture, v, opaque ? BlendMode::Opaque : BlendMode::Alpha);
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform()->position(), {}};
  Quad q = WorldQuad(*sprite, transform()->localToWorld(), flipX, flipY);
  Bounds b{q.corners[0], {}};
  for (int i = 1; i < 4; ++i) b.Encapsulate(q.corners[i]);
  return b;
}

}  // namespace engine
