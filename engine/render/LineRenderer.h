// A polyline of a fixed width through its points, drawn flat in the xy plane with round joins and
// caps so a bent line has no notches. Points are in the object's local space unless
// `useWorldSpace`; the width and colour go from the first point's to the last point's.
#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/Renderable.h"

namespace engine {

class LineRenderer : public Renderable {
 public:
  // Triangles of each round join and cap: enough for a smooth end at any width a finger draws.
  static constexpr int kCapSegments = 10;

  bool useWorldSpace = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the local origin; points beyond the count are dropped.
  void SetPositionCount(int count);
  // An index outside the line is ignored (logged once per renderer).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& positions) { positions_ = positions; }

  // The points in world space, as drawn.
  std::vector<Vec3> WorldPositions() const;

  void Draw(DrawList& list) override;
  Bounds bounds() const override;

 private:
  std::vector<Vec3> positions_;
  bool warned_ = false;
};

}  // namespace engine
