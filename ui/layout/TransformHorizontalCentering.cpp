/*
 * Both rebuilds compute an x from an object's index in _objects and hand it to SetX, which keeps
 * world y and z.
 */
#include "ui/layout/TransformHorizontalCentering.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Common::Formating {

void TransformHorizontalCentering::SetX(size_t index, float x) {
  engine::Transform* t = _objects[index];
  // A null entry is skipped but its index still counts, so its place in the row stays empty.
  if (!t) return;
  engine::Vec3 p = t->position();
  p.x = x;
  t->SetPosition(p);
}

void TransformHorizontalCentering::RebuildWithExtremeValue() {
  size_t n = _objects.size();
  if (n < 2) {
    engine::Log::Warning("TransformHorizontalCentering on " + gameObject()->name() + ": " + std::to_string(n) +
                         " object(s); spreading between the extremes needs two");
    return;
  }
  // The sign is dropped, so -8 and 8 give the same row: three objects get step 8 and stand at -8,
  // 0 and 8.
  float extreme = std::fabs(_extremeValue);
  float step = 2 * extreme / static_cast<float>(n - 1);
  for (size_t i = 0; i < n; ++i) SetX(i, step * static_cast<float>(i) - extreme);
}

void TransformHorizontalCentering::RebuildWithOffset() {
  size_t n = _objects.size();
  if (n == 0) return;
  float half = _offset * static_cast<float>(n - 1) / 2;
  for (size_t i = 0; i < n; ++i) SetX(i, _offset * static_cast<float>(i) - std::fabs(half));
}

}  // namespace Common::Formating
