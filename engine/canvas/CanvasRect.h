// Where a canvas object sits inside its parent's rectangle: anchors (a point or a stretch, as
// fractions of the parent), a pivot (a fraction of its own size), an offset of the pivot from the
// anchors and a size added to the anchors' span. Units are canvas units (reference pixels). The
// canvas resolves every rectangle once a frame and places each object's transform at its pivot.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class Canvas;

class CanvasRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // A new object under `parent` (a canvas or another canvas object) with a rectangle; null parent
  // logs and gives an object at the root, which no canvas draws.
  static CanvasRect* Create(const std::string& name, CanvasRect* parent);

  // Both anchors at one point of the parent, this size.
  void SetAnchor(Vec2 anchor, Vec2 size);
  // Fills the parent, inset by `min` from its lower-left corner and `max` from its upper-right.
  void Stretch(Vec2 min = {}, Vec2 max = {});

  // The rectangle in canvas units (origin at the canvas's lower-left corner) from the last layout.
  Rect rect() const { return rect_; }
  Vec2 pivotPoint() const { return {rect_.x + pivot.x * rect_.width, rect_.y + pivot.y * rect_.height}; }
  // The rectangle around this object's own origin (its pivot), as graphics draw it.
  Rect localRect() const { return {-pivot.x * rect_.width, -pivot.y * rect_.height, rect_.width, rect_.height}; }

  // The rectangle these settings give inside `parent`.
  static Rect Resolve(Rect parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

 private:
  friend class Canvas;
  Rect rect_;
};

}  // namespace engine
