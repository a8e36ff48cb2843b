// A draggable item that, when let go, is placed on the first target under it that accepts its
// identifier, or else flies back home. It cannot be grabbed while it is being resolved.
#pragma once
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "ui/dragdrop/AbstractDragAndDropTarget.h"
#include "ui/dragdrop/AbstractDragItem.h"

// Resolves a finished drag by casting a sphere forward from the item and offering its identifier
// to the targets it hits. EndDrag locks dragging, and a miss starts the flight home, whose
// completion unlocks it again. Subclasses must supply OnTargetPlace and may override the
// identifier, home and sound hooks.
template <typename T, typename U>
class AbstractDragAndDropItem : public AbstractDragItem {
  static_assert(std::is_base_of_v<AbstractDragAndDropTarget<T>, U>);

 public:
  static constexpr float kCastRadius = 0.5f;
  static constexpr float kFlightHomeTime = 0.5f;
  static constexpr uint32_t kCastLayers = engine::Physics::kDefaultRaycastLayers;

 protected:
  void StartDrag() override {}
  void EndDrag() override {
    // After a successful placement nothing here enables dragging again, so an item that should
    // stay movable must do that in its OnTargetPlace.
    SetDragEnabled(false);
    if (FindTarget()) return;
    GoToOriginPos();
    SoundWrongPlace();
  }
  virtual T _id() const { return T{}; }
  virtual void SoundWrongPlace() {}
  virtual void GoToOriginPos() {
    GoToOriginPosStart();
    engine::tween::LocalMove(transform(), GetOriginPos(), kFlightHomeTime)
        .OnComplete([this] {
          SetDragEnabled(true);
          GoToOriginPosEnd();
        })
        .SetLink(this);
  }
  // A local position: by default home is the parent's origin.
  virtual engine::Vec3 GetOriginPos() const { return engine::Vec3::Zero(); }
  virtual bool FindTarget() {
    auto hits = engine::Physics::SphereCastAll(GetCastPoint(), kCastRadius, engine::Physics::kForward,
                                               engine::Physics::kInfinity, kCastLayers);
    for (const engine::RaycastHit& hit : hits) {
      // An object may carry several targets; each is asked in turn, and the first to accept ends
      // the search.
      for (U* target : hit.gameObject()->template GetComponents<U>()) {
        if (target->Compare(_id())) {
          OnTargetPlace(target);
          return true;
        }
      }
    }
    return false;
  }
  virtual engine::Vec3 GetCastPoint() const { return transform()->position(); }
  virtual void OnTargetPlace(U* target) = 0;
  virtual void GoToOriginPosStart() {}
  virtual void GoToOriginPosEnd() {}
};
