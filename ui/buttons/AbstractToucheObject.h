// Base of everything the child can touch: turns the toolkit item's down, click and release into
// three operations that one availability flag gates.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/uikit/UIDragItem.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"

class AbstractToucheObject : public engine::Component {
 public:
  engine::Collider* Collider();
  void SetColliderState(bool state);
  void SetAvailability(bool state);
  bool Availability() const { return _availability; }
  bool IsPressed() const { return _isPressed; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void Presed() = 0;
  virtual void Action() = 0;
  virtual void Released() = 0;

 protected:
  engine::UIItem* _uiItem = nullptr;
  std::vector<engine::UITweenItem*> _tweenItems;
  std::vector<engine::UIDragItem*> _dragItems;
  bool _availability = true;
  bool _isPressed = false;

 private:
  void OnDownEvent();
  void OnUpEvent();
  void OnReleaseEvent();
  engine::Collider* _collider = nullptr;
};
