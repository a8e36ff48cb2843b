// A drag-and-drop item where a short tap near home counts as a drop on a known target. The tap's
// time runs on the engine's unscaled clock, which headless runs and tests step.
#pragma once
#include "engine/core/CurrentWorld.h"
#include "ui/dragdrop/AbstractDragAndDropItem.h"

template <typename T, typename U>
class AbstractDragAndClickItem2 : public AbstractDragAndDropItem<T, U> {
 public:
  static constexpr float OffsetDistance = 0.2f;
  static constexpr float OffsetTime = 0.8f;

 protected:
  using Base = AbstractDragAndDropItem<T, U>;

  void StartDrag() override {
    _isClick = true;
    _startClickTime = engine::CurrentWorld::UnscaledTime();
  }
  void OnDrag() override {
    if (!_isClick) return;
    float moved = engine::Vec3::Distance(this->transform()->localPosition(), this->GetOriginPos());
    double held = engine::CurrentWorld::UnscaledTime() - _startClickTime;
    if (moved >= OffsetDistance || held >= OffsetTime) _isClick = false;
  }
  void EndDrag() override {
    U* target = GetTarget();
    if (_isClick && target && target->Compare(this->_id())) {
      ClickAction(target);
      return;
    }
    Base::EndDrag();
  }
  virtual U* GetTarget() = 0;
  virtual void ClickAction(U* target) { this->OnTargetPlace(target); }

  bool _isClick = false;
  double _startClickTime = 0;
};
