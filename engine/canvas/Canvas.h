// Screen-space UI over the scenes: a canvas object's children with a CanvasRect are laid out
// inside the canvas's rectangle (the screen, in canvas units from CanvasScaler), drawn in
// hierarchy order (a parent before its children, siblings first to last) straight onto the
// screen, and offered every new touch before the world's touch objects.
//
// Order on the screen: a canvas is drawn after every camera whose depth is at most its `depth` and
// before the deeper ones. kDefaultDepth puts a scene's canvas over the scene, its UI camera and the
// popups (50), under the load screen (100); kOverLoadScreenDepth is for what must stay on top
// through a switch (full-screen ads, the debug panel), still under the system dialogs (900, 1000).
// Touches follow the same order: a touch goes to the deepest canvas first, unless it lands on a
// world collider under a camera drawn over that canvas, which keeps it.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/ScreenOverlay.h"

namespace engine {

class Camera;
class CanvasGraphic;
class CanvasRect;
class GameObject;

class Canvas : public Component, public ScreenOverlay {
 public:
  static constexpr float kDefaultDepth = 75;
  static constexpr float kOverLoadScreenDepth = 800;

  float depth = kDefaultDepth;
  // CanvasScaler's blend: 0 matches the screen's width to the reference, 1 its height.
  float matchWidthOrHeight = 0.5f;
  // While shown, every touch that begins goes to this canvas (on an item or not) and nothing below
  // it sees it.
  bool blocksAllInput = false;

  // A new canvas object at the root, with its rectangle.
  static Canvas* Create(const std::string& name, float depth = kDefaultDepth);

  CanvasRect* root() const;
  // Screen pixels per canvas unit, and the canvas's size in canvas units, for the screen now.
  float scaleFactor() const;
  Vec2 size() const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Rect CanvasToScreen(Rect canvas) const;

  // Resolves every rectangle under the canvas now and places the objects' transforms (the canvas
  // does it itself before it draws and before it is touched; call it to read rectangles at once).
  void Layout();
  // The top raycast target (a graphic, or a scroll area's rectangle) at a screen point, inside
  // every clip above it; null when the point meets none.
  GameObject* HitTest(Vec2 screen);

  float overlayDepth() const override { return depth; }
  bool overlayShown() const override;
  Camera* overlayCamera() override;
  void DrawOverlay(DrawList& list) override;

  void Awake() override;
  void LateUpdate() override { Layout(); }

 private:
  void LayoutChildren(CanvasRect& parent);
  void DrawNode(DrawList& list, CanvasRect& node, const Rect& clip, Rect& applied);
  GameObject* HitNode(CanvasRect& node, Vec2 point, Rect clip);

  Camera* camera_ = nullptr;
};

}  // namespace engine
