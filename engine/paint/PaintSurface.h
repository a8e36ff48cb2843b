// One part's paint: the painted buffer (the render texture the brush stamps into), the composite
// the screen shows (the painted buffer seen through the mask), and the rectangle of the painted
// buffer changed since the last composite, so a stroke re-composites and uploads only that.
#pragma once
#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"
#include "engine/paint/PixelBuffer.h"

namespace engine {

class PaintSurface {
 public:
  PaintSurface() = default;
  // Both buffers are width x height RGBA32; the painted one starts as `clearColor`, all dirty.
  PaintSurface(int width, int height, Color32 clearColor);

  int width() const { return painted_.width(); }
  int height() const { return painted_.height(); }
  bool empty() const { return painted_.empty(); }
  IntRect bounds() const { return painted_.bounds(); }

  PixelBuffer& painted() { return painted_; }
  const PixelBuffer& painted() const { return painted_; }
  PixelBuffer& composite() { return composite_; }
  const PixelBuffer& composite() const { return composite_; }

  // Fills the painted buffer (the camera's solid-colour clear) and marks it all dirty.
  void Clear(Color32 color);
  IntRect dirty() const { return dirty_; }
  void MarkDirty(IntRect rect) { dirty_ = IntRect::Union(dirty_, IntRect::Intersect(rect, bounds())); }
  void MarkAllDirty() { dirty_ = bounds(); }
  // Returns the dirty rectangle and starts a new one.
  IntRect TakeDirty() {
    IntRect r = dirty_;
    dirty_ = {};
    return r;
  }

 private:
  PixelBuffer painted_;
  PixelBuffer composite_;
  IntRect dirty_;
};

}  // namespace engine
