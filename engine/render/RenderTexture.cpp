/*
 * Keeps an off-screen SDL target that is made when first asked for and made again if the renderer
 * changes. Clear and the read-backs both go through Target, so they may be what creates it, and a
 * new target starts as transparent black. Both ReadPixels forms end in ReadRect, which turns SDL's
 * top-first rows into bottom-first ones. TargetScope puts the previous render target back on every
 * way out.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Restores the render target that was current, as read-backs happen in the middle of a frame.
class TargetScope {
 public:
  TargetScope(SDL_Renderer* r, SDL_Texture* t) : r_(r), previous_(SDL_GetRenderTarget(r)) { SDL_SetRenderTarget(r, t); }
  ~TargetScope() { SDL_SetRenderTarget(r_, previous_); }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

 private:
  SDL_Renderer* r_;
  SDL_Texture* previous_;
};
}  // namespace

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
  if (width_ <= 0 || height_ <= 0) {
    Log::Error("render texture: bad size " + std::to_string(width) + "x" + std::to_string(height) + ", using 1x1");
    width_ = height_ = 1;
  }
}

RenderTexture::~RenderTexture() { ReleaseGpu(); }

void RenderTexture::SetFilterMode(FilterMode mode) {
  filter_ = mode;
  if (gpu_) SDL_SetTextureScaleMode(gpu_, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

SDL_Texture* RenderTexture::Target(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  // A texture belongs to the renderer that made it and cannot be used on another.
  if (gpu_ && gpuOwner_ != renderer) ReleaseGpu();
  if (gpu_) return gpu_;
  if (gpuFailed_) return nullptr;
  gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!gpu_) {
    // Remembered so later calls return null at once instead of retrying and logging again.
    gpuFailed_ = true;
    Log::Error("render texture: GPU refused " + std::to_string(width_) + "x" + std::to_string(height_) + ": " +
               SDL_GetError());
    return nullptr;
  }
  gpuOwner_ = renderer;
  // everMade_ outlives ReleaseGpu, so a second creation means the earlier drawing is gone. The
  // first creation leaves lost_ false.
  if (everMade_) lost_ = true;
  everMade_ = true;
  SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
  SetFilterMode(filter_);
  TargetScope scope(renderer, gpu_);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  return gpu_;
}

void RenderTexture::ReleaseGpu() {
  // SDL frees a renderer's textures along with it, so a texture whose renderer is no longer the
  // device is only forgotten, not destroyed.
  if (gpu_ && gpuOwner_ == GpuResource::device()) SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  gpuOwner_ = nullptr;
}

bool RenderTexture::Clear(Color color) {
  SDL_Renderer* r = GpuResource::device();
  SDL_Texture* t = Target(r);
  if (!t) {
    Log::Error("render texture: nothing to clear on (no display)");
    return false;
  }
  TargetScope scope(r, t);
  Color32 c = Color32::From(color);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderClear(r);
  return true;
}

// `source` must lie inside the target, and `outStride` counts pixels, not bytes. In a target 100
// high, a source at y 10 with height 20 has yMax 30, so SDL reads from row 70 down.
bool RenderTexture::ReadRect(IntRect source, Color32* out, int outStride) {
  SDL_Renderer* r = GpuResource::device();
  SDL_Texture* t = Target(r);
  if (!t) {
    Log::Error("render texture: nothing to read back (no display)");
    return false;
  }
  std::vector<Color32> rows(static_cast<size_t>(source.width) * source.height);
  TargetScope scope(r, t);
  // SDL counts rows from the top; ours count from the bottom.
  SDL_Rect rect{source.x, height_ - source.yMax(), source.width, source.height};
  if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, rows.data(),
                           source.width * static_cast<int>(sizeof(Color32))) != 0) {
    Log::Error(std::string("render texture: read-back failed: ") + SDL_GetError());
    return false;
  }
  for (int row = 0; row < source.height; ++row)
    std::memcpy(out + static_cast<size_t>(row) * outStride,
                &rows[static_cast<size_t>(source.height - 1 - row) * source.width], sizeof(Color32) * source.width);
  return true;
}

bool RenderTexture::ReadPixels(std::vector<Color32>& out) {
  out.resize(static_cast<size_t>(width_) * height_);
  return ReadRect({0, 0, width_, height_}, out.data(), width_);
}

bool RenderTexture::ReadPixels(IntRect source, Texture& dest, int destX, int destY) {
  // Clipping the left or bottom of the source moves the destination by the same amount: source x
  // -5 becomes 0, and the destination starts 5 further right.
  IntRect src = IntRect::Intersect(source, {0, 0, width_, height_});
  // Clip against the destination too, keeping source and destination aligned.
  IntRect dst = IntRect::Intersect({destX + (src.x - source.x), destY + (src.y - source.y), src.width, src.height},
                                   {0, 0, dest.width(), dest.height()});
  if (src.empty() || dst.empty()) {
    Log::Warning("render texture: read-back rectangle lies outside the target or the texture");
    return false;
  }
  // Moves the source by what the destination clip cut off. With source x 0, width 20 and destX -5,
  // the destination starts at 0 with width 15, so the source starts at 5.
  src.x += dst.x - (destX + (src.x - source.x));
  src.y += dst.y - (destY + (src.y - source.y));
  src.width = dst.width;
  src.height = dst.height;
  Color32* first = dest.mutablePixels() + static_cast<size_t>(dst.y) * dest.width() + dst.x;
  if (!ReadRect(src, first, dest.width())) return false;
  dest.MarkDirty(dst);
  return true;
}

}  // namespace engine
