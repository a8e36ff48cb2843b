#include "game/mechanics/pointsconnection/PointsConnectionSegment.h"

#include <cmath>

#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/render/SlicedSpriteRenderer.h"

namespace GameMechanicsStorage::PointsConnection {
namespace {
constexpr float kRadToDeg = 57.2957795f;
// Lengths are in hundredths of a world unit.
constexpr float kLengthPerUnit = 100.0f;
}  // namespace

void PointsConnectionSegment::SetLineLength(float length) {
  if (_connectingLineSprite) _connectingLineSprite->size.y = length;
}

void PointsConnectionSegment::SetTarget(engine::Vec3 targetPos) {
  if (!_connectingLineTransform) return;
  const engine::Vec3 from = _connectingLineTransform->position();
  targetPos.z = from.z;
  engine::Vec3 up = from - targetPos;
  up.z = 0;
  // The up axis points away from the target, so the sprite hanging below its top reaches it. A
  // target on the line's own spot keeps the last direction.
  if (up.Length() > 1e-6f)
    _connectingLineTransform->SetRotation(engine::Quat::Euler(0, 0, std::atan2(-up.x, up.y) * kRadToDeg));
  SetLineLength(kLengthPerUnit * engine::Vec3::Distance(from, targetPos));
}

}  // namespace GameMechanicsStorage::PointsConnection
