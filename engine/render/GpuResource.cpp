/*
 * Lists each GPU resource from construction to destruction, so that a change of device can make
 * all of them drop their copies.
 */
#include "engine/render/GpuResource.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<GpuResource*>& Live() {
  static std::vector<GpuResource*> live;
  return live;
}
SDL_Renderer* g_device = nullptr;
}  // namespace

GpuResource::GpuResource() { Live().push_back(this); }
GpuResource::~GpuResource() {
  auto& l = Live();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

SDL_Renderer* GpuResource::device() { return g_device; }

void GpuResource::SetDevice(SDL_Renderer* renderer) {
  // Copies are released while g_device still names the old renderer; setting the same renderer
  // again keeps them.
  if (renderer != g_device) ReleaseAll();
  g_device = renderer;
}

void GpuResource::ReleaseAll() {
  // ReleaseGpu must not create or destroy a resource, since that would change the list during this
  // walk.
  for (GpuResource* r : Live()) r->ReleaseGpu();
}

}  // namespace engine
