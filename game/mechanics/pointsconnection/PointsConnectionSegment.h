// A dot whose line is a sliced sprite on its own transform: the transform turns so its negative up
// axis points at the target and the sprite (anchored at its top) grows to reach it. The line's
// transform is scaled to hundredths, so a length of 100 reaches one world unit.
#pragma once
#include "game/mechanics/pointsconnection/AbstractPointsConnectionSegment.h"

namespace engine {
class SlicedSpriteRenderer;
}

namespace GameMechanicsStorage::PointsConnection {

class PointsConnectionSegment : public AbstractPointsConnectionSegment {
 public:
  engine::SlicedSpriteRenderer* _connectingLineSprite = nullptr;
  engine::Transform* _connectingLineTransform = nullptr;

  void SetLineLength(float length) override;
  void SetTarget(engine::Vec3 targetPos) override;
};

}  // namespace GameMechanicsStorage::PointsConnection
