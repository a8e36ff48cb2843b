/*
 * Converts between screen pixels, viewport fractions and world points for an orthographic camera,
 * and keeps a list of the cameras that exist. The conversions rest on PixelRect, the viewport
 * scaled to the target texture or the screen, and on the half sizes, which get their aspect from
 * that same rectangle. Constructors and destructors maintain the list that Main searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
  // Built on first use, so a camera constructed during static initialisation still finds it ready.
  static std::vector<Camera*> cams;
  return cams;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::AllCameras() { return Registry(); }

Camera* Camera::Main() {
  // The list is in construction order, so with several matching cameras the oldest wins.
  for (Camera* c : Registry())
    if (c->IsActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

Rect Camera::PixelRect() const {
  float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
  float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(PixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(PixelRect().height); }

float Camera::aspect() const {
  Rect r = PixelRect();
  // A target with no height gives 1 here, which keeps HalfWidth finite.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec2 Camera::ScreenToViewportPoint(Vec2 s) const {
  Rect r = PixelRect();
  return {(s.x - r.x) / r.width, (s.y - r.y) / r.height};
}

// The z passed in is the distance along the camera's forward axis. With a full 540 by 960 screen,
// size 5 and zoom 1, pixel (540, 960) becomes viewport (1, 1) and local (2.8125, 5).
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Vec2 v = ScreenToViewportPoint({s.x, s.y});
  // Camera-local point, then through the camera transform (it may be rotated or parented).
  Vec3 local{(v.x * 2 - 1) * HalfWidth(), (v.y * 2 - 1) * HalfHeight(), s.z};
  Transform* t = transform();
  Vec3 pos = t->position();
  Quat rot = t->rotation();
  return pos + rot * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Transform* t = transform();
  // Undoes ScreenToWorldPoint in reverse order: the position comes off before the rotation is
  // inverted.
  Vec3 local = t->rotation().Inverse() * (w - t->position());
  Rect r = PixelRect();
  float vx = (local.x / HalfWidth() + 1) * 0.5f, vy = (local.y / HalfHeight() + 1) * 0.5f;
  return {r.x + vx * r.width, r.y + vy * r.height, local.z};
}

Mat4 Camera::ViewProjection() const {
  Transform* t = transform();
  // The scale is fixed at one, so a scaled parent doesn't alter how much the camera shows.
  Mat4 view = Mat4::TRS(t->position(), t->rotation(), Vec3::One()).InverseAffine();
  Mat4 proj = Mat4::Ortho(-HalfWidth(), HalfWidth(), -HalfHeight(), HalfHeight(), -1000.0f, 1000.0f);
  return proj * view;
}

}  // namespace engine
