/*
 * Construction and Clear both refill the painted buffer and mark it all dirty; the composite isn't
 * touched.
 */
#include "engine/paint/PaintSurface.h"

namespace engine {

PaintSurface::PaintSurface(int width, int height, Color32 clearColor)
    : painted_(width, height), composite_(width, height) {
  Clear(clearColor);
}

void PaintSurface::Clear(Color32 color) {
  painted_.Fill(color);
  MarkAllDirty();
}

}  // namespace engine
