/*
 * Builds a line as a triangle mesh on each draw: a quad for each segment that has length in x and
 * y, then a disc at every point to round the joins and ends. All of it goes to the draw list in
 * one untextured call. WorldPositions gives Draw and bounds the same points, whichever space they
 * are stored in. Width and colour blend by point index, not by distance along the line.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A filled disc: the round join or cap at one point.
void AddDisc(std::vector<RenderVertex>& v, std::vector<int>& idx, Vec3 centre, float radius, Color32 c) {
  // The vectors already hold other parts of the line, so the disc's indices start from the current
  // size: the centre first, then the rim.
  const int first = static_cast<int>(v.size());
  v.push_back({centre, c, {0.5f, 0.5f}});
  const int rim = LineRenderer::kCapSegments * 2;
  for (int k = 0; k < rim; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(rim);
    v.push_back({centre + Vec3{std::cos(a) * radius, std::sin(a) * radius, 0}, c, {0.5f, 0.5f}});
  }
  // The modulo closes the fan by ending the last triangle on the first rim vertex.
  for (int k = 0; k < rim; ++k) idx.insert(idx.end(), {first, first + 1 + k, first + 1 + (k + 1) % rim});
}
}  // namespace

// A negative count empties the line; shrinking drops points from the end and keeps the rest.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    // Only the first bad index is logged, so a caller that repeats it each frame doesn't flood the
    // log.
    if (!warned_)
      Log::Warning("LineRenderer: point " + std::to_string(index) + " is outside a line of " +
                   std::to_string(positionCount()) + "; ignored");
    warned_ = true;
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  const Mat4& m = transform()->localToWorld();
  for (const Vec3& p : positions_) out.push_back(m.MultiplyPoint(p));
  return out;
}

void LineRenderer::Draw(DrawList& list) {
  const std::vector<Vec3> points = WorldPositions();
  const size_t n = points.size();
  if (n < 2) return;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec3 a = points[i], b = points[i + 1];
    // Length and direction use x and y alone, so the ribbon lies flat in the XY plane while its
    // ends keep their own z.
    float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // At least two points exist here, so n - 1 is never zero. With three points and widths 0.2 to
    // 0.4, the middle one has t 0.5, width 0.3 and half width 0.15.
    const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
    const float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const float wa = std::max(0.0f, startWidth + (endWidth - startWidth) * ta) * 0.5f;
    const float wb = std::max(0.0f, startWidth + (endWidth - startWidth) * tb) * 0.5f;
    const Color32 ca = Color32::From(Mix(startColor, endColor, ta));
    const Color32 cb = Color32::From(Mix(startColor, endColor, tb));
    // A collapsed segment (both ends on one spot) draws no quad; its round ends still show the spot.
    if (len > 1e-6f) {
      dx /= len;
      dy /= len;
      const int k = static_cast<int>(vertices.size());
      // (-dy, dx) is the direction turned a quarter to the left: for a segment pointing right, the
      // first vertex lies above the line and the second below.
      vertices.push_back({a + Vec3{-dy * wa, dx * wa, 0}, ca, {0, 0}});
      vertices.push_back({a - Vec3{-dy * wa, dx * wa, 0}, ca, {1, 0}});
      vertices.push_back({b + Vec3{-dy * wb, dx * wb, 0}, cb, {0, 1}});
      vertices.push_back({b - Vec3{-dy * wb, dx * wb, 0}, cb, {1, 1}});
      indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
  }
  // Every point gets a disc: caps at the ends, joins between.
  bool anyLength = false;
  // This measures in three dimensions, unlike the quads, so a line running only along z still gets
  // its discs. When all points coincide, nothing is drawn.
  for (size_t i = 0; i + 1 < n; ++i) anyLength = anyLength || Vec3::Distance(points[i], points[i + 1]) > 1e-6f;
  if (anyLength)
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      const float w = std::max(0.0f, startWidth + (endWidth - startWidth) * t) * 0.5f;
      AddDisc(vertices, indices, points[i], w, Color32::From(Mix(startColor, endColor, t)));
    }
  if (indices.empty()) return;
  // The cast selects the Texture overload; a bare nullptr would fit the RenderTexture one equally
  // well.
  list.AddTriangles(static_cast<Texture*>(nullptr), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                    static_cast<int>(indices.size()));
}

Bounds LineRenderer::bounds() const {
  const std::vector<Vec3> points = WorldPositions();
  // A line without points reports an empty box at the object's position.
  if (points.empty()) return {transform()->position(), {}};
  Bounds b{points.front(), {}};
  for (const Vec3& p : points) b.Encapsulate(p);
  // The discs reach half the width beyond the points in x and y but are flat, so z gets no
  // padding.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  b.extents = b.extents + Vec3{pad, pad, 0};
  return b;
}

}  // namespace engine
