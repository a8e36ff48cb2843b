// A 4x4 affine matrix: the local-to-world matrix of a transform and the camera projections.
#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

// Column-major.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 InverseAffine() const;
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace engine
