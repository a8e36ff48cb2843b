/*
 * Draws a dot's line by moving point 1 of its line renderer, and leaves point 0 untouched.
 */
#include "game/mechanics/pointsconnection/LineRendererPointsConnectionSegment.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace GameMechanicsStorage::PointsConnection {

void LineRendererPointsConnectionSegment::SetLineLength(float) {
  if (_lineRenderer) _lineRenderer->SetPosition(1, engine::Vec3::Zero());
}

void LineRendererPointsConnectionSegment::SetTarget(engine::Vec3 targetPos) {
  if (!_lineRenderer) return;
  engine::Vec3 local = _lineRenderer->transform()->InverseTransformPoint(targetPos);
  // Flattened so a target at another depth doesn't pull the line out of the dot's plane.
  local.z = 0;
  _lineRenderer->SetPosition(1, local);
}

}  // namespace GameMechanicsStorage::PointsConnection
