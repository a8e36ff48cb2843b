// The finger on a connect-the-dots figure: while it is down on the drawing area the line follows
// it, and every dot under it is offered to the figure, nearest first.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {
class UIItem;
}

namespace GameMechanicsStorage::PointsConnection {

class PointsConnectionSet;

class PointsConnectionInput : public engine::Component {
 public:
  uint32_t _layerMask = 0;
  engine::UIItem* _uiItem = nullptr;
  PointsConnectionSet* _strokeSet = nullptr;

  bool IsPressed() const { return _isPressed; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnPressed();
  void OnReleased();
  // The finger's screen position, if the item is still held.
  bool PointerPosition(engine::Vec3& screen) const;
  void Track();

  bool _isPressed = false;
};

}  // namespace GameMechanicsStorage::PointsConnection
