/*
 * Lays out, draws and hit-tests a tree of rectangles over the screen. Layout works from the root
 * down, resolving each visible child against its parent's rectangle and placing its transform;
 * drawing and hit-testing both run it first, so they work on current rectangles. The two then walk
 * the same tree in opposite directions, drawing parents and earlier siblings first and testing
 * later siblings and children first. Both narrow a clip rectangle on the way down, kept in canvas
 * units and turned into screen pixels only for the draw list.
 */
#include "engine/canvas/Canvas.h"

#include <algorithm>

#include "engine/canvas/CanvasClip.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasInput.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasScrollArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/TextLabel.h"

namespace engine {
namespace {
// Far enough behind the canvas's plane that nothing on it is cut by the camera's near plane.
constexpr float kCameraDistance = 100;

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give zero size rather than a negative one: x from 0 to 100 against
  // 150 to 200 leaves x0 150, x1 100 and width 0. DrawNode relies on this to skip a subtree.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Visible(const GameObject* go) { return go && go->activeInHierarchy() && !go->IsDestroyed(); }

Vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

Canvas* Canvas::Create(const std::string& name, float depth) {
  if (!World::Exists()) {
    Log::Error("canvas: no world to make '" + name + "' in");
    return nullptr;
  }
  GameObject* go = World::Get().CreateGameObject(name);
  // The rectangle goes on first so that Awake finds it and does not add another.
  go->AddComponent<CanvasRect>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->depth = depth;
  return canvas;
}

void Canvas::Awake() {
  // Covers a canvas component added to an object directly, without Create.
  if (!gameObject()->GetComponent<CanvasRect>()) gameObject()->AddComponent<CanvasRect>();
  // Our own projection, kept disabled so the camera pass never draws with it.
  GameObject* camObject = World::Get().CreateGameObject("Canvas Camera", transform());
  camera_ = camObject->AddComponent<Camera>();
  camera_->SetEnabled(false);
  // The canvas goes over what is already on the screen, so that must not be wiped.
  camera_->clearColorBuffer = false;
  camera_->cullingMask = 0;
  CanvasInput::Install(World::Get());
  // Comes after the camera is made, since Layout also sizes and places it.
  Layout();
}

CanvasRect* Canvas::root() const { return gameObject()->GetComponent<CanvasRect>(); }

float Canvas::scaleFactor() const {
  Vec2 screen = ScreenSize();
  return CanvasScaler::ScaleFactor(screen, CanvasScaler::ReferenceResolution(screen), matchWidthOrHeight);
}

Vec2 Canvas::size() const {
  Vec2 screen = ScreenSize();
  float s = scaleFactor();
  // At a scale of 2, a 1920 by 1080 screen is 960 by 540 canvas units.
  return {screen.x / s, screen.y / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  float s = scaleFactor();
  return {screen.x / s, screen.y / s};
}

Rect Canvas::CanvasToScreen(Rect r) const {
  float s = scaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// The camera is made in Awake, so the canvas is not shown before that.
bool Canvas::overlayShown() const { return IsActiveAndEnabled() && camera_; }

Camera* Canvas::overlayCamera() { return camera_; }

void Canvas::Layout() {
  CanvasRect* r = root();
  if (!r) return;
  Vec2 s = size();
  // With the pivot in the corner, the root's local origin is canvas point (0, 0), which the camera
  // placement below and the children's offsets count from.
  r->pivot = {0, 0};
  r->rect_ = {0, 0, s.x, s.y};
  if (camera_) {
    // The orthographic size is half the view's height. For a canvas of 960 by 540 units it is 270,
    // with the camera centred at (480, 270), so the view spans exactly the canvas's height.
    camera_->orthographicSize = s.y / 2;
    camera_->transform()->SetLocalPosition({s.x / 2, s.y / 2, -kCameraDistance});
  }
  LayoutChildren(*r);
}

void Canvas::LayoutChildren(CanvasRect& parent) {
  Vec2 origin = parent.pivotPoint();
  for (Transform* t : parent.transform()->children()) {
    GameObject* go = t->gameObject();
    // Hidden subtrees are skipped and keep their old rectangles until a layout after they are
    // shown again.
    if (!Visible(go)) continue;
    CanvasRect* child = go->GetComponent<CanvasRect>();
    // An object without a CanvasRect ends the walk, so nothing beneath it is laid out, drawn or
    // hit. The canvas's own camera object is passed over this way.
    if (!child) continue;
    child->rect_ = CanvasRect::Resolve(parent.rect_, child->anchorMin, child->anchorMax, child->pivot,
                                       child->anchoredPosition, child->sizeDelta);
    Vec2 at = child->pivotPoint();
    // Rectangles are all in canvas units from the root's corner, while a transform is relative to
    // its parent's pivot. A parent pivot at (100, 50) and a child pivot at (130, 70) give the
    // local position (30, 20). The z is left as it was.
    t->SetLocalPosition({at.x - origin.x, at.y - origin.y, t->localPosition().z});
    for (Renderable* r : go->GetComponents<Renderable>()) {
      // Set again at each layout, so a renderable added later is marked too.
      r->drawnByOverlay = true;
      if (auto* label = dynamic_cast<TextLabel*>(r)) {
        // The label gets the resolved size and pivot, so its text box matches the rectangle.
        label->SetSize({child->rect_.width, child->rect_.height});
        label->SetPivot(child->pivot);
      }
    }
    LayoutChildren(*child);
  }
}

void Canvas::DrawOverlay(DrawList& list) {
  Layout();
  CanvasRect* r = root();
  if (!r) return;
  Rect applied{-1, -1, -1, -1};  // matches no clip, so the first draw sets one
  DrawNode(list, *r, r->rect(), applied);
}

// `clip` is in canvas units; `applied` is the clip the list holds now, so a run of objects under
// one clip sends its triangles in one batch.
void Canvas::DrawNode(DrawList& list, CanvasRect& node, const Rect& clip, Rect& applied) {
  GameObject* go = node.gameObject();
  // Renderables on the canvas object itself are not drawn, just as HitNode never returns that
  // object.
  if (&node != root()) {
    for (Renderable* r : go->GetComponents<Renderable>()) {
      if (!r->IsActiveAndEnabled()) continue;
      if (!(applied == clip)) {
        Rect screen = CanvasToScreen(clip);
        list.SetClipRect(&screen);
        // `applied` is shared by reference through the whole walk, so after a clipped subtree the
        // next sibling sees the difference and sets its own clip again.
        applied = clip;
      }
      r->Draw(list);
    }
  }
  Rect inner = clip;
  // A clip limits only what is below its object; the object's own renderables were drawn above
  // under the outer clip.
  if (auto* c = go->GetComponent<CanvasClip>(); c && c->enabled()) inner = Intersect(clip, node.rect());
  if (inner.width <= 0 || inner.height <= 0) return;
  for (Transform* t : node.transform()->children()) {
    GameObject* child = t->gameObject();
    if (!Visible(child)) continue;
    if (CanvasRect* cr = child->GetComponent<CanvasRect>()) DrawNode(list, *cr, inner, applied);
  }
}

GameObject* Canvas::HitTest(Vec2 screen) {
  // Rectangles may have changed since the last frame's layout, and the touch must meet them where
  // they are now.
  Layout();
  CanvasRect* r = root();
  if (!r) return nullptr;
  return HitNode(*r, ScreenToCanvas(screen), r->rect());
}

namespace {
// `rect` and `point` in canvas units; a picture that keeps its proportions takes only what it covers.
bool IsRaycastTarget(const GameObject* go, Rect rect, Vec2 point) {
  for (CanvasGraphic* g : go->GetComponents<CanvasGraphic>())
    if (g->raycastTarget && g->IsActiveAndEnabled() && g->Covered(rect).Contains(point)) return true;
  // A scroll area takes touches over its whole rectangle, gaps between items included; the caller
  // has already checked that the point is inside.
  auto* scroll = go->GetComponent<CanvasScrollArea>();
  return scroll && scroll->IsActiveAndEnabled();
}
}  // namespace

// Children are tried last to first (the last drawn is on top), then the node itself; `clip` is
// what the clips above the node leave, in canvas units.
GameObject* Canvas::HitNode(CanvasRect& node, Vec2 point, Rect clip) {
  if (!clip.Contains(point)) return nullptr;
  GameObject* go = node.gameObject();
  Rect inner = clip;
  if (auto* c = go->GetComponent<CanvasClip>(); c && c->enabled()) inner = Intersect(clip, node.rect());
  // Only the clip is tested before the children, not the node's own rectangle, so a child that
  // sticks out of its parent can still be hit.
  if (inner.Contains(point)) {
    const auto& children = node.transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      GameObject* child = (*it)->gameObject();
      if (!Visible(child)) continue;
      if (CanvasRect* cr = child->GetComponent<CanvasRect>())
        if (GameObject* hit = HitNode(*cr, point, inner)) return hit;
    }
  }
  // The node itself is held to the outer clip, as in drawing. A point that meets only the root
  // gives null.
  if (&node != root() && node.rect().Contains(point) && IsRaycastTarget(go, node.rect(), point)) return go;
  return nullptr;
}

}  // namespace engine
