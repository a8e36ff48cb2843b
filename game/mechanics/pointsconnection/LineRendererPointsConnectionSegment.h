// A dot whose line is a two-point line renderer in the dot's local space: point 0 at the dot,
// point 1 at the target.
#pragma once
#include "game/mechanics/pointsconnection/AbstractPointsConnectionSegment.h"

namespace engine {
class LineRenderer;
}

namespace GameMechanicsStorage::PointsConnection {

class LineRendererPointsConnectionSegment : public AbstractPointsConnectionSegment {
 public:
  engine::LineRenderer* _lineRenderer = nullptr;

  // Any length collapses the line onto the dot: its length follows the target alone.
  void SetLineLength(float length) override;
  void SetTarget(engine::Vec3 targetPos) override;
};

}  // namespace GameMechanicsStorage::PointsConnection
