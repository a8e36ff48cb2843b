// The states a dot of a connect-the-dots figure goes through, and how each one looks.
#pragma once
#include "engine/core/Color.h"

namespace GameMechanicsStorage::PointsConnection {

enum class PointsConnectionSegmentState { None = 0, Inactive = 1, WaitingForConnect = 2, Connected = 3 };

// The look of one state: the dot's scale and the colours of its inside and its rim.
struct PointsConnectionSegmentStateData {
  float _scale = 1;
  engine::Color _innerColor = engine::Color::White();
  engine::Color _outlineColor = engine::Color::White();

  float Scale() const { return _scale; }
  engine::Color InnerColor() const { return _innerColor; }
  engine::Color OutlineColor() const { return _outlineColor; }
};

}  // namespace GameMechanicsStorage::PointsConnection
