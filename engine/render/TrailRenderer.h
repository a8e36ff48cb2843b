// A ribbon that follows its object: every frame the object's position joins the trail, points
// older than `time` drop off its tail, and the ribbon narrows from `startWidth` at the head to
// `endWidth` at the tail while its colour goes from `startColor` to `endColor` (alpha included).
// Drawn flat in the xy plane with vertex colours only.
#pragma once
#include <deque>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/Renderable.h"

namespace engine {

class TrailRenderer : public Renderable {
 public:
  struct Point {
    Vec3 position;
    double born = 0;  // game time it joined the trail
  };

  float time = 0.4f;  // seconds a point stays
  float startWidth = 0.3f;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.02f;  // a move shorter than this lays no new point
  bool emitting = true;

  // Forgets every point: the next frame starts a fresh trail where the object is.
  void Clear();
  const std::deque<Point>& points() const { return points_; }
  // Ribbon width and colour `age` seconds after a point joined.
  float WidthAt(double age) const;
  Color ColorAt(double age) const;

  void OnEnable() override;
  void LateUpdate() override;
  void Draw(DrawList& list) override;
  Bounds bounds() const override;

 private:
  void Drop(double now);
  std::deque<Point> points_;
};

}  // namespace engine
