/*
 * Walks the curve once in the constructor and records the running length at each sample. PointAt
 * searches that table to turn a share of the length into a segment and a parameter, and Evaluate
 * turns those into a point. Lengths are sums of straight chords, so a higher resolution makes the
 * speed more even.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::tween {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), resolution_(resolution) {
  if (resolution_ < 1) {
    Log::Warning("tween: path resolution " + std::to_string(resolution_) + " is below 1, using " +
                 std::to_string(kDefaultPathResolution));
    resolution_ = kDefaultPathResolution;
  }
  // Leaves the table empty, so PointAt has to answer for none or one point before it reads the
  // table.
  if (points_.size() < 2) return;
  int segments = static_cast<int>(points_.size()) - 1;
  cumulative_.reserve(static_cast<size_t>(segments * resolution_ + 1));
  cumulative_.push_back(0);
  Vec3 prev = points_.front();
  for (int s = 0; s < segments; ++s) {
    // Starts at 1 because the end of one segment is the start of the next and is already recorded.
    for (int k = 1; k <= resolution_; ++k) {
      Vec3 p = Evaluate(s, static_cast<float>(k) / static_cast<float>(resolution_));
      length_ += Vec3::Distance(prev, p);
      cumulative_.push_back(length_);
      prev = p;
    }
  }
}

Vec3 CatmullRomPath::Evaluate(int segment, float u) const {
  if (points_.empty()) return {};
  int n = static_cast<int>(points_.size());
  if (n == 1) return points_[0];
  segment = std::clamp(segment, 0, n - 2);
  const Vec3& p1 = points_[static_cast<size_t>(segment)];
  const Vec3& p2 = points_[static_cast<size_t>(segment + 1)];
  // Open ends: mirror the neighbour so the curve leaves the first point and reaches the last
  // one heading along the chord.
  Vec3 p0 = segment > 0 ? points_[static_cast<size_t>(segment - 1)] : p1 * 2.0f - p2;
  Vec3 p3 = segment + 2 < n ? points_[static_cast<size_t>(segment + 2)] : p2 * 2.0f - p1;
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vec3 CatmullRomPath::PointAt(float percentage) const {
  if (points_.empty()) return {};
  // The negated test also sends NaN to the first point.
  if (points_.size() == 1 || !(percentage > 0)) return points_.front();
  if (percentage >= 1 || length_ <= 0) return percentage >= 1 ? points_.back() : points_.front();
  float d = percentage * length_;
  // Finds the first sample beyond d, so the sample before it opens the interval that holds d.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  size_t j = static_cast<size_t>(std::max<std::ptrdiff_t>(it - cumulative_.begin() - 1, 0));
  // Keeps j + 1 inside the table.
  j = std::min(j, cumulative_.size() - 2);
  float span = cumulative_[j + 1] - cumulative_[j];
  float frac = span > 0 ? (d - cumulative_[j]) / span : 0;
  // Position counted in segments: at resolution 10, j = 13 and frac = 0.5 give 1.35, which is
  // segment 1 at u = 0.35.
  float g = (static_cast<float>(j) + frac) / static_cast<float>(resolution_);
  int segment = std::min(static_cast<int>(g), static_cast<int>(points_.size()) - 2);
  return Evaluate(segment, g - static_cast<float>(segment));
}

}  // namespace engine::tween
