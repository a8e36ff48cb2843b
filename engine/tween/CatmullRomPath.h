// A curve through given points (uniform Catmull-Rom, open ends), walked at constant speed:
// the geometry behind path tweens.
#pragma once
#include <vector>

#include "engine/core/Vec3.h"

namespace engine::tween {

// Samples per segment for the arc-length table unless a caller asks for another.
constexpr int kDefaultPathResolution = 10;

class CatmullRomPath {
 public:
  // Needs at least two points; with fewer every point is the first one given (or the origin).
  CatmullRomPath(std::vector<Vec3> points, int resolution = kDefaultPathResolution);

  float Length() const { return length_; }
  const std::vector<Vec3>& points() const { return points_; }
  // The point `percentage` (0..1, clamped) of the way along the curve by arc length.
  Vec3 PointAt(float percentage) const;
  // The curve itself: segment `segment` (0-based) at parameter u in 0..1.
  Vec3 Evaluate(int segment, float u) const;

 private:
  std::vector<Vec3> points_;
  int resolution_;
  std::vector<float> cumulative_;  // arc length at each sample, segment by segment
  float length_ = 0;
};

}  // namespace engine::tween
