/*
 * Keeps one process-wide list of live overlays: each constructor appends itself and each
 * destructor erases itself, so the list holds no dead pointers.
 */
#include "engine/render/ScreenOverlay.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<ScreenOverlay*>& Registry() {
  static std::vector<ScreenOverlay*> all;
  return all;
}
}  // namespace

ScreenOverlay::ScreenOverlay() { Registry().push_back(this); }

ScreenOverlay::~ScreenOverlay() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<ScreenOverlay*>& ScreenOverlay::All() { return Registry(); }

}  // namespace engine
