/*
 * Evaluates a straight line through two points, falling back to a flat one when they share an x.
 */
#include "ui/radio/EquationOfLine.h"

#include <string>

#include "engine/core/Log.h"

namespace Common::Ui {

EquationOfLine::EquationOfLine(engine::Vec2 point1, engine::Vec2 point2) : _point1(point1), _point2(point2) {
  if (_point1.x == _point2.x)
    engine::Log::Error("EquationOfLine: both points lie at x " + std::to_string(_point1.x) +
                       "; the line is flat at y " + std::to_string(_point1.y));
}

float EquationOfLine::GetY(float x) const {
  if (_point1.x == _point2.x) return _point1.y;
  // Through (0, 0.5) and (3, 0.1), x 1.5 gives 0.3; x is not limited to the span between the
  // points.
  return _point1.y + (x - _point1.x) * (_point2.y - _point1.y) / (_point2.x - _point1.x);
}

}  // namespace Common::Ui
