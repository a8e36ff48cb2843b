/*
 * Moves the content by changing its anchored position, within limits taken from the view and
 * content rectangles. ScrollBy and SetNormalizedPosition both end in Move, which clamps the step,
 * applies it and raises OnScrolled. Each entry point gets its rectangles through Fresh, so it
 * measures the current layout rather than last frame's.
 */
#include "engine/canvas/CanvasScrollArea.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// How far the content's lower-left edge may go on one axis: it keeps the view covered when bigger.
float Clamp(float at, float size, float viewAt, float viewSize) {
  if (size <= viewSize) return at;
  // Content 300 wide in a view 100 wide at 0 may have its left edge from -200 (right end showing)
  // to 0 (left end showing).
  return std::clamp(at, viewAt + viewSize - size, viewAt);
}
}  // namespace

bool CanvasScrollArea::Fresh(Rect& view, Rect& contentRect) {
  CanvasRect* self = gameObject()->GetComponent<CanvasRect>();
  if (!content || !self) {
    // Warns once per component, since a drag would otherwise repeat it every frame.
    if (warned_) return false;
    warned_ = true;
    Log::Warning("canvas: scroll area '" + gameObject()->name() + "' has no content or rectangle; nothing scrolls");
    return false;
  }
  if (Canvas* canvas = gameObject()->GetComponentInParent<Canvas>()) canvas->Layout();
  view = self->rect();
  contentRect = content->rect();
  return true;
}

Vec2 CanvasScrollArea::ScrollBy(Vec2 delta) { return Move(delta, horizontal, vertical); }

Vec2 CanvasScrollArea::Move(Vec2 delta, bool alongX, bool alongY) {
  Rect view, c;
  if (!Fresh(view, c)) return {};
  Vec2 moved{};
  if (alongX && c.width > view.width) moved.x = Clamp(c.x + delta.x, c.width, view.x, view.width) - c.x;
  if (alongY && c.height > view.height) moved.y = Clamp(c.y + delta.y, c.height, view.y, view.height) - c.y;
  // The step is what remains after clamping, so pushing against an edge gives zero and raises no
  // event.
  if (moved.x == 0 && moved.y == 0) return moved;
  content->anchoredPosition = content->anchoredPosition + moved;
  // normalizedPosition lays out again, so listeners get the position after the move.
  OnScrolled.Invoke(normalizedPosition());
  return moved;
}

Vec2 CanvasScrollArea::normalizedPosition() {
  Rect view, c;
  if (!Fresh(view, c)) return {};
  Vec2 p{};
  // Content 300 wide at -50 in a view 100 wide at 0 reads 50 / 200 = 0.25.
  if (c.width > view.width) p.x = (view.x - c.x) / (c.width - view.width);
  if (c.height > view.height) p.y = (view.y - c.y) / (c.height - view.height);
  return p;
}

void CanvasScrollArea::SetNormalizedPosition(Vec2 position) {
  Rect view, c;
  if (!Fresh(view, c)) return;
  Vec2 target{c.x, c.y};
  if (c.width > view.width) target.x = view.x - std::clamp(position.x, 0.0f, 1.0f) * (c.width - view.width);
  if (c.height > view.height) target.y = view.y - std::clamp(position.y, 0.0f, 1.0f) * (c.height - view.height);
  // Setting a position is not a drag: every axis that can move does.
  Move({target.x - c.x, target.y - c.y}, true, true);
}

}  // namespace engine
