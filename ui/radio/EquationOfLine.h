// The straight line through two points: an arrow picker's repeat interval as a function of how
// long the arrow has been held.
#pragma once
#include "engine/core/Vec2.h"

namespace Common::Ui {

class EquationOfLine {
 public:
  // Two points with the same x make no line: logged, and GetY then gives the first point's y.
  EquationOfLine(engine::Vec2 point1, engine::Vec2 point2);

  float GetY(float x) const;

 private:
  engine::Vec2 _point1;
  engine::Vec2 _point2;
};

}  // namespace Common::Ui
