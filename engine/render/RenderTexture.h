// An off-screen GPU target a camera can draw into, with read-back of its pixels into RGBA8 CPU
// buffers (bottom row first, like Texture). It can also be drawn as a texture.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Texture.h"

struct SDL_Texture;

namespace engine {

class RenderTexture final : public GpuResource {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode mode);

  // Fills the whole target now (alpha included).
  bool Clear(Color color);
  // Whole target into `out`; false (and a log line) when there is no GPU to read from.
  bool ReadPixels(std::vector<Color32>& out);
  // `source` of this target into `dest` at (destX, destY); marks what changed in `dest`.
  bool ReadPixels(IntRect source, Texture& dest, int destX, int destY);

  // The GPU target on `renderer`, made on first use; null if the GPU refuses it.
  SDL_Texture* Target(SDL_Renderer* renderer);
  void ReleaseGpu() override;
  // The GPU copy was lost (display restarted); what was drawn is gone and it starts cleared.
  bool lostContents() const { return lost_; }

 private:
  bool ReadRect(IntRect source, Color32* out, int outStride);

  int width_ = 0, height_ = 0;
  FilterMode filter_ = FilterMode::Bilinear;
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* gpuOwner_ = nullptr;
  bool gpuFailed_ = false;
  bool lost_ = false;
  bool everMade_ = false;
};

}  // namespace engine
