// A 2D affine map in double precision: the brush-sprite-to-texel placement of one stamp.
#pragma once
#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// (x, y) -> (a x + c y + tx, b x + d y + ty)
struct Affine2 {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  double Determinant() const { return a * d - b * c; }
  void Apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + tx;
    oy = b * x + d * y + ty;
  }
  Vec2 Apply(Vec2 p) const {
    double x, y;
    Apply(p.x, p.y, x, y);
    return {static_cast<float>(x), static_cast<float>(y)};
  }
  // Undefined for a degenerate map; callers test Determinant() first.
  Affine2 Inverse() const {
    double det = Determinant();
    Affine2 r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  // This map after `first`: p -> this(first(p)).
  Affine2 operator*(const Affine2& first) const {
    Affine2 r;
    r.a = a * first.a + c * first.b;
    r.b = b * first.a + d * first.b;
    r.c = a * first.c + c * first.d;
    r.d = b * first.c + d * first.d;
    r.tx = a * first.tx + c * first.ty + tx;
    r.ty = b * first.tx + d * first.ty + ty;
    return r;
  }
};

}  // namespace engine
