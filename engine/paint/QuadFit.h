// Where an orthographic camera fitted to a painting quad puts world points on the quad's texture:
// the quad's unit mesh fills the texture, so a point lands on the texel the quad shows there.
// A negative quad scale mirrors the mapping, so a mirrored quad paints under the finger.
#pragma once
#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/paint/Affine2.h"

namespace engine {

class QuadFit {
 public:
  QuadFit() = default;
  // `scale` is the quad's world (lossy) scale; a zero x or y scale gives an invalid fit, logged.
  static QuadFit Make(Vec3 position, Quat rotation, Vec3 scale, int width, int height);

  bool valid() const { return valid_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Texel coordinates (texel centres at +0.5, row 0 at the bottom) of a world point, projected
  // along the camera's view axis.
  Vec2 WorldToTexel(Vec3 world) const;
  void WorldToTexel(double x, double y, double z, double& tx, double& ty) const;

 private:
  bool valid_ = false;
  int width_ = 0, height_ = 0;
  double px_ = 0, py_ = 0, pz_ = 0;
  // Inverse rotation as a 3x3 matrix, rows 0 and 1 only (the view axis is dropped).
  double r_[2][3] = {{1, 0, 0}, {0, 1, 0}};
  double sx_ = 1, sy_ = 1;
};

}  // namespace engine
