// Base of every component the renderer draws (sprites, text labels, particles, nine-slices,
// paint surfaces, lines). Each camera draws the enabled ones on a layer it sees, sorted by
// sorting layer, then sorting order, then distance (farther first), then creation order.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Renderable : public Component {
 public:
  Renderable();
  ~Renderable() override;

  int sortingOrder = 0;
  // Drawn by a screen overlay (a canvas) that walks its own objects; the camera pass skips it.
  bool drawnByOverlay = false;
  // When set, the camera pass draws it only inside this world-space box (x and y), as a list
  // scrolling in a window of a world-space page needs.
  std::optional<Rect> worldClip;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  // An unknown name logs and keeps the renderer on "Default".
  void SetSortingLayerName(const std::string& name);
  // Index of the sorting layer in draw order.
  int sortingLayerIndex() const;

  // Adds this frame's triangles for the camera in `list.camera()`.
  virtual void Draw(DrawList& list) = 0;
  // World-space box of what Draw covers.
  virtual Bounds bounds() const = 0;

  // Every live renderable, in creation order.
  static const std::vector<Renderable*>& All();

 private:
  std::string sortingLayerName_ = kDefaultSortingLayer;
};

}  // namespace engine
