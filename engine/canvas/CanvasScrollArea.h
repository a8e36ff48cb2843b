// A scroll area: its content (a CanvasRect under it, usually bigger than the area) moves with a
// finger dragged anywhere over the area, on the axes that are on, and stops at its edges (the
// content never leaves a gap where it is bigger than the area; where it is not, it does not move on
// that axis). A touch that starts on a button inside becomes a drag once it has moved
// kDragStartDistance, and the button lets go without a click. The area takes touches over its
// whole rectangle; put a CanvasClip on it to hide the content outside.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class CanvasRect;

class CanvasScrollArea : public Component {
 public:
  // Canvas units a finger moves before a press turns into a drag.
  static constexpr float kDragStartDistance = 20;

  CanvasRect* content = nullptr;
  bool horizontal = true;
  bool vertical = true;
  // Raised with the new normalized position after the content moved.
  Event<Vec2> OnScrolled;

  // Moves the content by `delta` canvas units as far as its edges allow; returns how far it went.
  Vec2 ScrollBy(Vec2 delta);
  // 0 shows the content's left (bottom) edge, 1 its right (top) edge; an axis that cannot move
  // reads 0.
  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 position);

  bool isDragging() const { return dragging_; }
  // The canvas input marks a finger's drag over the area.
  void SetDragging(bool on) { dragging_ = on; }

 private:
  bool Fresh(Rect& view, Rect& content);  // lays the canvas out now; false without content
  Vec2 Move(Vec2 delta, bool alongX, bool alongY);
  bool dragging_ = false;
  bool warned_ = false;
};

}  // namespace engine
