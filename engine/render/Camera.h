// Orthographic camera: looks along +z from its transform, shows `orthographicSize` world units
// above and below its centre divided by `zoomFactor`, and maps screen pixels to world points.
// Screen coordinates are pixels with (0, 0) at the bottom-left, as touches report them.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

class RenderTexture;

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5.0f;
  float zoomFactor = 1.0f;             // the sprite toolkit's zoom: 2 shows half as much
  float depth = 0;                     // lower draws first
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit per layer
  bool clearColorBuffer = true;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  Rect viewport{0, 0, 1, 1};  // normalised rectangle of the screen or target
  RenderTexture* targetTexture = nullptr;

  // Raised after each render of this camera, its target still current: work that must follow
  // what the camera drew (copies out of its render texture, read-backs) goes here.
  Event<> OnPostRender;

  // Pixel size of what this camera draws into (its target texture, else the screen).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // World units visible from the centre to the top edge, after zoom.
  float HalfHeight() const { return orthographicSize / (zoomFactor == 0 ? 1.0f : zoomFactor); }
  float HalfWidth() const { return HalfHeight() * aspect(); }

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec2 ScreenToViewportPoint(Vec2 screen) const;
  // World-to-clip matrix for the renderer.
  Mat4 ViewProjection() const;
  bool SeesLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

  static const std::vector<Camera*>& AllCameras();
  // The first enabled camera tagged "MainCamera", else nothing.
  static Camera* Main();

 private:
  Rect PixelRect() const;
};

}  // namespace engine
