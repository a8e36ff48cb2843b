// Anything that keeps a copy on the GPU (textures, render targets). The renderer names the SDL
// renderer they live on and makes them all drop their GPU copies before that renderer goes.
#pragma once

struct SDL_Renderer;

namespace engine {

class GpuResource {
 public:
  GpuResource();
  GpuResource(const GpuResource&) = delete;
  GpuResource& operator=(const GpuResource&) = delete;
  virtual ~GpuResource();

  // Frees the GPU copy; the CPU side stays and is uploaded again on next use.
  virtual void ReleaseGpu() = 0;

  // The SDL renderer new GPU copies are made on, or null when nothing can draw.
  static SDL_Renderer* device();
  static void SetDevice(SDL_Renderer* renderer);
  static void ReleaseAll();
};

}  // namespace engine
