#include "engine/render/CameraAnchor.h"

#include "engine/core/GameObject.h"

namespace engine {

void CameraAnchor::SetCamera(Camera* camera) {
  camera_ = camera;
  Apply();
  OnCameraSet.Invoke();
}

Vec3 CameraAnchor::SpotPosition(const Camera& camera, AnchorSpot spot) {
  int index = static_cast<int>(spot);
  int column = index % 3, row = index / 3;  // rows: upper, middle, lower
  float x = (column - 1) * camera.HalfWidth();
  float y = (1 - row) * camera.HalfHeight();
  Transform* t = camera.transform();
  return t->position() + t->rotation() * Vec3{x, y, 0};
}

void CameraAnchor::Apply() {
  Camera* cam = camera_.get();
  if (!cam) return;
  Vec3 p = SpotPosition(*cam, anchor);
  Transform* t = transform();
  Vec3 current = t->position();
  Vec3 shift = cam->transform()->rotation() * Vec3{offset.x, offset.y, 0} / kOffsetUnitsPerWorldUnit;
  // Depth stays the object's own: anchoring is about where on screen, not how far.
  t->SetPosition({p.x + shift.x, p.y + shift.y, current.z});
}

}  // namespace engine
