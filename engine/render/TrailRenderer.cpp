/*
 * Stores dated positions in a queue, oldest at the front, and builds a flat mesh from them on
 * demand. LateUpdate trims the old end and then adds the current position; Draw and bounds only
 * read what it left.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
double Now() { return CurrentWorld::Exists() ? CurrentWorld::clock().time() : 0; }
float Fraction(double age, float lifetime) {
  // Counts as fully aged, which also keeps a lifetime of 0 out of the division.
  if (lifetime <= 0) return 1;
  return static_cast<float>(std::clamp(age / lifetime, 0.0, 1.0));
}
}  // namespace

void TrailRenderer::Clear() { points_.clear(); }

float TrailRenderer::WidthAt(double age) const {
  const float f = Fraction(age, time);
  return startWidth + (endWidth - startWidth) * f;
}

Color TrailRenderer::ColorAt(double age) const {
  const float f = Fraction(age, time);
  return {startColor.r + (endColor.r - startColor.r) * f, startColor.g + (endColor.g - startColor.g) * f,
          startColor.b + (endColor.b - startColor.b) * f, startColor.a + (endColor.a - startColor.a) * f};
}

// Points left from before a disable would otherwise join the old place to the new one.
void TrailRenderer::OnEnable() { points_.clear(); }

// Stops at the first point young enough, so it relies on the queue being in time order.
void TrailRenderer::Drop(double now) {
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  const double now = Now();
  // Comes before the emitting test, so a trail that no longer emits still runs out.
  Drop(now);
  if (!emitting) return;
  const Vec3 at = transform()->position();
  // A point is laid only once the object has moved far enough from the last one.
  if (!points_.empty() && Vec3::Distance(at, points_.back().position) < minVertexDistance) return;
  points_.push_back({at, now});
}

void TrailRenderer::Draw(DrawList& list) {
  if (points_.size() < 2) return;
  const double now = Now();
  const size_t n = points_.size();
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
  vertices.reserve(n * 2);
  indices.reserve((n - 1) * 6);
  for (size_t i = 0; i < n; ++i) {
    // The tangent from the neighbours, so the ribbon bends smoothly at each point.
    const Vec3 a = points_[i == 0 ? 0 : i - 1].position;
    const Vec3 b = points_[i + 1 < n ? i + 1 : n - 1].position;
    float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Neighbours in one place, or apart only in z, give no direction; the x axis is used instead
    // of dividing by zero.
    if (len > 1e-6f) {
      dx /= len;
      dy /= len;
    } else {
      dx = 1;
      dy = 0;
    }
    const double age = now - points_[i].born;
    const float half = std::max(0.0f, WidthAt(age)) * 0.5f;
    const Color32 c = Color32::From(ColorAt(age));
    const Vec3 p = points_[i].position;
    // The tangent turned a quarter to the left: direction (1, 0) with half 0.1 gives (0, 0.1).
    const Vec3 side{-dy * half, dx * half, 0};
    vertices.push_back({p + side, c, {0, 0}});
    vertices.push_back({p - side, c, {1, 0}});
    if (i + 1 < n) {
      const int k = static_cast<int>(i * 2);
      // Point i owns vertices 2i and 2i + 1; for i = 1 the triangles are 2-3-4 and 3-5-4.
      indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
  }
  list.AddTriangles(static_cast<Texture*>(nullptr), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                    static_cast<int>(indices.size()));
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return {transform()->position(), {}};
  Bounds b{points_.front().position, {}};
  for (const Point& p : points_) b.Encapsulate(p.position);
  // The points run along the middle of the ribbon, so half the wider end covers its sides; they
  // have no z part.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  b.extents = b.extents + Vec3{pad, pad, 0};
  return b;
}

}  // namespace engine
