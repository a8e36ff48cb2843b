/*
 * Make stores a quad's position, scale and inverse rotation; WorldToTexel subtracts the position,
 * turns the offset into the quad's axes, divides by the scale and stretches the result over the
 * texture. A refused fit keeps width and height 0, so valid() has to be checked before its texels
 * mean anything.
 */
#include "engine/paint/QuadFit.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

QuadFit QuadFit::Make(Vec3 position, Quat rotation, Vec3 scale, int width, int height) {
  QuadFit f;
  if (width < 1 || height < 1 || scale.x == 0 || scale.y == 0 || !std::isfinite(scale.x) || !std::isfinite(scale.y)) {
    Log::Error("QuadFit: quad of scale (" + std::to_string(scale.x) + ", " + std::to_string(scale.y) + ") on a " +
               std::to_string(width) + "x" + std::to_string(height) +
               " texture can't be fitted; nothing will be stamped");
    return f;
  }
  f.valid_ = true;
  f.width_ = width;
  f.height_ = height;
  f.px_ = position.x;
  f.py_ = position.y;
  f.pz_ = position.z;
  f.sx_ = scale.x;
  f.sy_ = scale.y;
  // Rows of R^T for the normalised rotation R: world offset -> quad-local offset.
  Quat q = rotation.Normalized();
  double x = q.x, y = q.y, z = q.z, w = q.w;
  double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                    {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                    {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
  // Reading m[c][r] takes the transpose, which for a rotation is its inverse.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) f.r_[r][c] = m[c][r];
  return f;
}

void QuadFit::WorldToTexel(double x, double y, double z, double& tx, double& ty) const {
  double dx = x - px_, dy = y - py_, dz = z - pz_;
  double lx = r_[0][0] * dx + r_[0][1] * dy + r_[0][2] * dz;
  double ly = r_[1][0] * dx + r_[1][1] * dy + r_[1][2] * dz;
  // Adding 0.5 moves the origin from the quad's centre to its corner: with scale 2 and width 100,
  // a local x of 0.5 gives (0.25 + 0.5) * 100 = 75, and with scale -2 it gives 25.
  tx = (lx / sx_ + 0.5) * width_;
  ty = (ly / sy_ + 0.5) * height_;
}

Vec2 QuadFit::WorldToTexel(Vec3 world) const {
  double tx, ty;
  WorldToTexel(world.x, world.y, world.z, tx, ty);
  return {static_cast<float>(tx), static_cast<float>(ty)};
}

}  // namespace engine
