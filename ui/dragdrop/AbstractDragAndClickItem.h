// A draggable control that follows the finger itself: let go near home it counts as a tap on
// its known target, let go elsewhere it is placed on the first target under it that accepts its
// identifier, or else it flies home.
#pragma once
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/uikit/UIBaseItemControl.h"
#include "engine/uikit/UIManager.h"
#include "ui/dragdrop/AbstractDragAndDropTarget.h"

// Moves a control with the finger and decides at release what the gesture meant. ButtonDown
// subscribes UpdateBtnPosition to the UI manager's input update, which then sets the position from
// the touch until ButtonRelease unsubscribes it. The release first measures the distance from
// _originPos: a near one goes to OnClick, a far one to FindTarget, and a miss ends in the flight
// home. Subclasses supply the identifier, the tap target and the reaction to a placement through
// the virtual hooks.
template <typename T, typename U>
class AbstractDragAndClickItem : public engine::UIBaseItemControl {
  static_assert(std::is_base_of_v<AbstractDragAndDropTarget<T>, U>);

 public:
  // Subtracted from the home z: the casts look along +z, so a smaller z is nearer the camera.
  static constexpr float kDefaultZOffsetOnStartDrag = 10;
  // A release nearer home than this (in x and y) is a tap.
  static constexpr float kTapDistance = 0.5f;
  static constexpr float kCastRadius = 0.5f;
  static constexpr float kCastDistance = 500;
  static constexpr float kFlightHomeTime = 0.5f;
  static constexpr uint32_t kDefaultLayerMask = 1u << engine::layers::kDefault;

  float _zOffsetOnStartDrag = kDefaultZOffsetOnStartDrag;

  engine::BoxCollider* Collider() {
    // Looked up on first use and kept; while there is no collider, each call looks again.
    if (!_collider) _collider = gameObject()->template GetComponent<engine::BoxCollider>();
    return _collider;
  }
  bool DragEnabled() const { return _dragEnabled; }
  void SetDragEnabled(bool value) { _dragEnabled = value; }
  bool DragInProgress() const { return _dragInProgress; }

  // Home is the local position at Start. Moving the item later does not change it unless a
  // subclass writes _originPos.
  void Start() override { _originPos = transform()->localPosition(); }
  void OnEnable() override {
    if (!uiItem) return;
    uiItem->OnDown.Add([this] { ButtonDown(); }, this);
    uiItem->OnRelease.Add([this] { ButtonRelease(); }, this);
  }
  void OnDisable() override {
    if (uiItem) {
      uiItem->OnDown.RemoveOwner(this);
      uiItem->OnRelease.RemoveOwner(this);
    }
    // Disabling the item mid-drag drops it where it is: neither OnEndDrag nor any placement or
    // flight home is started.
    if (_dragInProgress) {
      StopFollowing();
      _dragInProgress = false;
    }
  }

  void ButtonDown() {
    if (!_dragEnabled) {
      engine::Log::Info("drag restricted");
      return;
    }
    // A second press during a drag must not subscribe again, or the position would be updated
    // twice per input update.
    if (!_dragInProgress) engine::UIManager::OnInputUpdate().Add([this] { UpdateBtnPosition(); }, this);
    OnStartDrag();
    _dragInProgress = true;
    // The offset is cleared first because CalculateNewPos adds it. It is measured after
    // OnStartDrag has lifted the item, so the depth matches the drag. An item at x = 3 grabbed at
    // 2.8 keeps an offset of 0.2 and does not jump to the finger.
    offset = engine::Vec3::Zero();
    offset = transform()->position() - CalculateNewPos();
  }
  void ButtonRelease() {
    if (!_dragEnabled) return;
    StopFollowing();
    _dragInProgress = false;
    OnEndDrag();
    engine::Vec3 p = transform()->localPosition();
    // Only x and y are compared: the held item is lifted by 10 in z by default, which alone would
    // exceed the tap distance.
    if (engine::Vec2::Distance({p.x, p.y}, {_originPos.x, _originPos.y}) < kTapDistance) {
      OnClick();
      return;
    }
    if (!FindTarget()) OnTargetPlaceFailed();
  }
  void UpdateBtnPosition() { transform()->SetPosition(CalculateNewPos()); }
  bool FindTarget() {
    // Hits are tried in the order the cast returns them, and the target must sit on the same
    // object as the collider it was hit through.
    auto hits = engine::Physics::SphereCastAll(GetCastPoint(), kCastRadius, engine::Physics::kForward, kCastDistance,
                                               GetLayerMask());
    for (const engine::RaycastHit& hit : hits) {
      U* target = hit.collider->gameObject()->template GetComponent<U>();
      if (target && target->Compare(_id())) {
        OnTargetPlace(target);
        return true;
      }
    }
    return false;
  }
  void InterruptDrag() {
    // Acts like lifting the finger here, so the item may still be tapped, placed or sent home.
    if (_dragInProgress) ButtonRelease();
  }

 protected:
  virtual T _id() const { return T{}; }
  // Where a tap goes; none by default.
  virtual U* _target() const { return nullptr; }
  virtual engine::Vec3 OriginPos() const { return _originPos; }
  virtual void OnTargetPlace(U*) {}
  virtual void OnTargetPlaceFailed() { GoToOriginPos(); }
  virtual void GoToOriginPosStart() {}
  virtual void GoToOriginPosEnd() {
    // If the item was grabbed again during its flight, it keeps the lifted z of the new drag.
    if (_dragInProgress) return;
    engine::Vec3 p = transform()->localPosition();
    p.z = _originPos.z;
    transform()->SetLocalPosition(p);
  }
  // Lifts the item towards the camera while it is held.
  virtual void OnStartDrag() {
    engine::Vec3 p = transform()->localPosition();
    p.z = _originPos.z - _zOffsetOnStartDrag;
    transform()->SetLocalPosition(p);
  }
  virtual void OnEndDrag() {}
  virtual void OnClick() {
    U* target = _target();
    if (target && target->gameObject()->activeInHierarchy()) {
      if (target->Compare(_id())) {
        OnTargetPlace(target);
        return;
      }
      OnTargetPlaceFailed();
    }
    if (_dragEnabled) GoToOriginPos();
  }
  // The world point under the finger at the item's depth, plus the grab offset; where the item
  // is when no finger or camera is known.
  virtual engine::Vec3 CalculateNewPos() {
    engine::Camera* camera = uiItem ? uiItem->touchCamera() : nullptr;
    const engine::Touch* touch = uiItem ? engine::Input::FindTouch(uiItem->fingerId()) : nullptr;
    if (!camera || !touch) return transform()->position();
    // The distance along z from camera to item, so the converted point lies in the item's own
    // plane.
    float depth = transform()->position().z - camera->transform()->position().z;
    return camera->ScreenToWorldPoint({touch->position.x, touch->position.y, depth}) + offset;
  }
  virtual void GoToOriginPos() {
    GoToOriginPosStart();
    // The flight keeps the current z, so the item stays lifted on its way; GoToOriginPosEnd sets
    // it back to the home depth.
    engine::Vec3 home{_originPos.x, _originPos.y, transform()->localPosition().z};
    engine::tween::LocalMove(transform(), home, kFlightHomeTime)
        .OnComplete([this] { GoToOriginPosEnd(); })
        .SetLink(this);
  }
  virtual uint32_t GetLayerMask() const { return kDefaultLayerMask; }
  virtual engine::Vec3 GetCastPoint() const { return transform()->position(); }

  engine::Vec3 _originPos{};
  bool _dragEnabled = true;
  engine::Vec3 offset{};
  bool _dragInProgress = false;

 private:
  void StopFollowing() { engine::UIManager::OnInputUpdate().RemoveOwner(this); }

  engine::BoxCollider* _collider = nullptr;
};
