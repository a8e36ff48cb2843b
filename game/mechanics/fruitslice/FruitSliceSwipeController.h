// The finger's swipe over the fruits: a trail follows it and its path since the last frame is
// tested every half unit, so a fast swipe still pops what it crosses.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "engine/physics/Collider.h"

namespace engine {
class Camera;
class TrailRenderer;
}  // namespace engine

namespace Games::FruitSlice {

class FruitSliceSwipeController : public engine::Component {
 public:
  // The longest step between two test points of a swipe.
  static constexpr float kSwipeStep = 0.5f;

  engine::TrailRenderer* _trail = nullptr;

  void Initialize(engine::Camera* mainCamera) { _mainCamera = mainCamera; }
  void StopSwype() { _swypeStopped = true; }
  bool IsStopped() const { return _swypeStopped; }
  engine::Vec3 PreviousScreenCoords() const { return _previousScreenCoords; }

  void Update() override;
  // The mouse version of the input, for pointer devices.
  virtual void StandaloneInput();
  virtual void MobileInput();
  // Tests the path from the last point to `point`; returns the test points it took.
  virtual int ProcessSwype(engine::Vec3 point);

 private:
  void Follow(engine::Vec3 screen, bool began);
  void StopTrail();

  engine::Camera* _mainCamera = nullptr;
  bool _swypeStopped = false;
  engine::Vec3 _previousScreenCoords{};
  // One reusable hit: the collider the last test point found, if any.
  engine::Ref<engine::Collider> _raycastHits[1];
};

}  // namespace Games::FruitSlice
