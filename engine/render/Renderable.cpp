/*
 * Keeps one program-wide list of live renderables, joined in the constructor and left in the
 * destructor, and turns sorting layer names into draw indices.
 */
#include "engine/render/Renderable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
std::vector<Renderable*>& Registry() {
  static std::vector<Renderable*> all;
  return all;
}
}  // namespace

Renderable::Renderable() { Registry().push_back(this); }

Renderable::~Renderable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Renderable*>& Renderable::All() { return Registry(); }

void Renderable::SetSortingLayerName(const std::string& name) {
  if (SortingLayers::IndexOf(name) < 0) {
    Log::Warning("render: no sorting layer '" + name + "'; using " + kDefaultSortingLayer);
    sortingLayerName_ = kDefaultSortingLayer;
    return;
  }
  sortingLayerName_ = name;
}

// A name that is not found gives a negative index, which becomes 0, the first layer.
int Renderable::sortingLayerIndex() const { return std::max(0, SortingLayers::IndexOf(sortingLayerName_)); }

}  // namespace engine
