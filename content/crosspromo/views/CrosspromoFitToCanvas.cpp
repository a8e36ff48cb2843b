/*
 * Recomputes the panel's scale on enable and on every frame, so it follows changes of the canvas
 * size.
 */
#include "content/crosspromo/views/CrosspromoFitToCanvas.h"

#include <algorithm>

#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"

namespace ZLK::Crosspromo::AdsView {

float CrosspromoFitToCanvas::ScaleFor(engine::Vec2 size, engine::Vec2 canvas, float share) {
  if (size.x <= 0 || size.y <= 0 || canvas.x <= 0 || canvas.y <= 0) return 1;
  // The tighter axis wins; the 1 keeps small panels from growing.
  return std::min({1.0f, canvas.x * share / size.x, canvas.y * share / size.y});
}

void CrosspromoFitToCanvas::Fit() {
  if (!_canvasRect) return;
  const engine::Rect c = _canvasRect->rect();
  const float s = ScaleFor(_size, {c.width, c.height}, _margin);
  transform()->SetLocalScale({s, s, 1});
}

}  // namespace ZLK::Crosspromo::AdsView
