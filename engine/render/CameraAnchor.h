// Holds an object at one of nine points of a camera's view (corners, edge middles, centre), moved
// by an offset in hundredths of a world unit, so screen furniture stays at the screen's edges
// whatever the screen's shape.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"

namespace engine {

enum class AnchorSpot {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class CameraAnchor : public Component {
 public:
  static constexpr float kOffsetUnitsPerWorldUnit = 100.0f;

  AnchorSpot anchor = AnchorSpot::MiddleCenter;
  Vec2 offset{};  // hundredths of a world unit

  Camera* camera() const { return camera_.get(); }
  void SetCamera(Camera* camera);
  // Raised when a camera is set, so dependants can refresh.
  Event<> OnCameraSet;

  // World position of the anchored point (without the offset) for this camera.
  static Vec3 SpotPosition(const Camera& camera, AnchorSpot spot);
  void Apply();
  void LateUpdate() override { Apply(); }

 private:
  Ref<Camera> camera_;
};

}  // namespace engine
