// Something drawn straight onto the screen between cameras (a canvas): the renderer draws each
// shown overlay after every camera whose depth is at most the overlay's depth, and before the
// cameras deeper than it, through the camera the overlay names (usually one it keeps disabled, so
// the camera pass never draws it on its own).
#pragma once
#include <vector>

namespace engine {

class Camera;
class DrawList;

class ScreenOverlay {
 public:
  ScreenOverlay();
  virtual ~ScreenOverlay();
  ScreenOverlay(const ScreenOverlay&) = delete;
  ScreenOverlay& operator=(const ScreenOverlay&) = delete;

  virtual float overlayDepth() const = 0;
  virtual bool overlayShown() const = 0;
  // The projection the overlay's triangles go through; null skips the overlay this frame.
  virtual Camera* overlayCamera() = 0;
  // Adds this frame's triangles; the list covers the whole screen.
  virtual void DrawOverlay(DrawList& list) = 0;

  // Every live overlay, in creation order.
  static const std::vector<ScreenOverlay*>& All();
};

}  // namespace engine
