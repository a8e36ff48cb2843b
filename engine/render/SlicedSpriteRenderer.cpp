/*
 * Builds the nine patches as one 4 by 4 vertex grid. MakeGrid places the cut lines in local units
 * and in texture coordinates; Draw turns them into 16 tinted world vertices, and bounds needs the
 * outer lines alone. The grid is worked out again on each call, so changes to the public fields
 * need no refresh.
 */
#include "engine/render/SlicedSpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

SlicedSpriteRenderer::Grid SlicedSpriteRenderer::MakeGrid() const {
  Grid g{};
  if (!sprite) return g;
  float ppu = sprite->pixelsPerUnit();
  Rect r = sprite->rect();
  Vec2 pivot = sprite->pivot();
  float w = std::max(0.0f, size.x), h = std::max(0.0f, size.y);
  // Borders wider than the drawn size shrink together, so the patches never overlap.
  float bl = border.left / ppu, br = border.right / ppu, bb = border.bottom / ppu, bt = border.top / ppu;
  // With w = 1 and side borders of 1.5 and 0.5 units, sx is 0.5 and both inner lines land at x0 +
  // 0.75.
  float sx = (bl + br) > w && (bl + br) > 0 ? w / (bl + br) : 1.0f;
  float sy = (bb + bt) > h && (bb + bt) > 0 ? h / (bb + bt) : 1.0f;
  float x0 = -pivot.x * w, y0 = -pivot.y * h;
  g.x[0] = x0;
  g.x[1] = x0 + bl * sx;
  g.x[2] = x0 + w - br * sx;
  g.x[3] = x0 + w;
  g.y[0] = y0;
  g.y[1] = y0 + bb * sy;
  g.y[2] = y0 + h - bt * sy;
  g.y[3] = y0 + h;
  Vec2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
  // The floor of 1 keeps an empty rectangle from dividing by zero.
  float du = (uv1.x - uv0.x) / std::max(1.0f, r.width), dv = (uv1.y - uv0.y) / std::max(1.0f, r.height);
  g.u[0] = uv0.x;
  g.u[1] = uv0.x + border.left * du;
  g.u[2] = uv1.x - border.right * du;
  g.u[3] = uv1.x;
  g.v[0] = uv0.y;
  g.v[1] = uv0.y + border.bottom * dv;
  g.v[2] = uv1.y - border.top * dv;
  g.v[3] = uv1.y;
  return g;
}

void SlicedSpriteRenderer::Draw(DrawList& list) {
  if (!sprite || color.a <= 0) return;
  Grid g = MakeGrid();
  const Mat4& m = transform()->localToWorld();
  Color32 tint = Color32::From(color);
  RenderVertex verts[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) verts[j * 4 + i] = {m.MultiplyPoint({g.x[i], g.y[j], 0}), tint, {g.u[i], g.v[j]}};
  int idx[54];
  int n = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Counter-clockwise from the patch's lower-left; the first patch gives 0, 1, 5 and 0, 5, 4.
      int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
      for (int k : {a, b, c, a, c, d}) idx[n++] = k;
    }
  list.AddTriangles(sprite->texture().get(), verts, 16, idx, n);
}

// Takes all four corners because the transform may rotate them.
Bounds SlicedSpriteRenderer::bounds() const {
  Grid g = MakeGrid();
  const Mat4& m = transform()->localToWorld();
  Bounds b{m.MultiplyPoint({g.x[0], g.y[0], 0}), {}};
  b.Encapsulate(m.MultiplyPoint({g.x[3], g.y[0], 0}));
  b.Encapsulate(m.MultiplyPoint({g.x[3], g.y[3], 0}));
  b.Encapsulate(m.MultiplyPoint({g.x[0], g.y[3], 0}));
  return b;
}

}  // namespace engine
