/*
 * Holds an image as a CPU pixel array and an SDL texture made from it on demand. Writers change
 * the CPU array and grow one dirty rectangle; Upload creates the SDL texture if needed, sends that
 * rectangle, and then frees the CPU array if the texture is not readable. After that, reads give
 * clear pixels and writes start from a clear array. TakeFirstUploadBudget spreads first uploads
 * over frames and relies on StartUploadFrame to reset the tally.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/FrameReport.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace engine {
namespace {
// One bad side resets both, so 0x50 becomes 1x1 and a texture always has at least one pixel.
void SanitiseSize(int& w, int& h) {
  if (w > 0 && h > 0) return;
  Log::Error("texture: bad size " + std::to_string(w) + "x" + std::to_string(h) + ", using 1x1");
  w = h = 1;
}
}  // namespace

Texture::Texture(int width, int height, Color32 fill) { Reinitialize(width, height, fill); }

Texture::~Texture() { ReleaseGpu(); }

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
  return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::Adopt(int width, int height, std::vector<Color32>&& pixels) {
  // Starts as 1x1 to avoid filling a large array that is about to be replaced. It has no GPU copy
  // yet, so the size can change without a release.
  auto t = std::make_shared<Texture>(1, 1);
  SanitiseSize(width, height);
  t->width_ = width;
  t->height_ = height;
  t->pixels_.clear();
  if (pixels.size() == static_cast<size_t>(width) * height) {
    t->pixels_ = std::move(pixels);
  } else {
    Log::Error("texture: given " + std::to_string(pixels.size()) + " pixels for " + std::to_string(width) + "x" +
               std::to_string(height) + "; left clear");
    t->pixels_.assign(static_cast<size_t>(width) * height, Color32{});
  }
  t->MarkDirty();
  return t;
}

void Texture::SetReadable(bool readable) {
  if (readable && !readable_ && pixels_.empty())
    Log::Error("texture: made readable after its CPU copy was freed; it reads clear until rewritten");
  // Turning this off frees nothing yet; the next successful Upload drops the CPU copy once it has
  // been sent.
  readable_ = readable;
}

bool Texture::CpuCopyGone() const {
  // A texture has at least one pixel, so an empty array can only mean a freed copy.
  if (!pixels_.empty()) return false;
  if (!loggedGone_) {
    Log::Error("texture: " + std::to_string(width_) + "x" + std::to_string(height_) +
               " is not readable and its CPU copy is freed; reading clear pixels");
    loggedGone_ = true;
  }
  return true;
}

bool Texture::EnsureCpuCopy() {
  if (!pixels_.empty()) return true;
  CpuCopyGone();
  // The old pixels are not fetched back from the GPU: after a write to one pixel, the rest of the
  // CPU copy reads clear.
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
  return !pixels_.empty();
}

// Marks nothing dirty, so writes through the pointer need a MarkDirty to reach the GPU. The
// pointer dies when the array is replaced or freed, which Upload does for an unreadable texture.
Color32* Texture::mutablePixels() {
  EnsureCpuCopy();
  return pixels_.data();
}

std::vector<Color32> Texture::GetPixels() const {
  if (CpuCopyGone()) return std::vector<Color32>(static_cast<size_t>(width_) * height_);
  return pixels_;
}

void Texture::Reinitialize(int width, int height, Color32 fill) {
  SanitiseSize(width, height);
  // A new size needs a new SDL texture; at the same size the existing one is kept and refilled.
  if (width != width_ || height != height_) ReleaseGpu();
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, fill);
  // Lets Upload try again after an earlier refusal.
  gpuFailed_ = false;
  MarkDirty();
}

Color32 Texture::GetPixel(int x, int y) const {
  if (CpuCopyGone()) return {};
  // Reads outside take the nearest edge pixel, so x = -3 reads column 0, while SetPixel ignores
  // such positions.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 c) {
  // The range is tested first, so a write outside does not bring back a freed CPU copy.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !EnsureCpuCopy()) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
  MarkDirty({x, y, 1, 1});
}

std::vector<Color32> Texture::GetPixels(IntRect rect) const {
  IntRect r = IntRect::Intersect(rect, {0, 0, width_, height_});
  std::vector<Color32> out(static_cast<size_t>(r.width) * r.height);
  if (CpuCopyGone()) return out;
  for (int row = 0; row < r.height; ++row)
    std::memcpy(&out[static_cast<size_t>(row) * r.width], &pixels_[static_cast<size_t>(r.y + row) * width_ + r.x],
                sizeof(Color32) * r.width);
  return out;
}

bool Texture::SetPixels(const std::vector<Color32>& pixels) {
  std::vector<Color32> copy = pixels;
  return SetPixels(std::move(copy));
}

bool Texture::SetPixels(std::vector<Color32>&& pixels) {
  // Checked before the move, so on a mismatch the caller still has its pixels.
  if (pixels.size() != static_cast<size_t>(width_) * height_) {
    Log::Error("texture: SetPixels got " + std::to_string(pixels.size()) + " pixels for a " + std::to_string(width_) +
               "x" + std::to_string(height_) + " texture; unchanged");
    return false;
  }
  pixels_ = std::move(pixels);
  MarkDirty();
  return true;
}

bool Texture::SetPixels(IntRect rect, const Color32* pixels, size_t count) {
  if (rect.empty() || !pixels || count != static_cast<size_t>(rect.width) * rect.height) {
    Log::Error("texture: SetPixels rectangle and pixel count disagree; unchanged");
    return false;
  }
  IntRect clipped = IntRect::Intersect(rect, {0, 0, width_, height_});
  // A rectangle wholly outside the texture counts as success with nothing to write.
  if (clipped.empty()) return true;
  if (!EnsureCpuCopy()) return false;
  for (int row = 0; row < clipped.height; ++row) {
    // Source rows keep the unclipped width: for x = -2 and width 5, each row skips 2 pixels and
    // copies 3, but the next row starts 5 further on.
    const Color32* src = pixels + static_cast<size_t>(clipped.y - rect.y + row) * rect.width + (clipped.x - rect.x);
    std::memcpy(&pixels_[static_cast<size_t>(clipped.y + row) * width_ + clipped.x], src,
                sizeof(Color32) * clipped.width);
  }
  MarkDirty(clipped);
  return true;
}

void Texture::Fill(Color32 c) {
  pixels_.assign(static_cast<size_t>(width_) * height_, c);
  MarkDirty();
}

void Texture::MarkDirty(IntRect rect) {
  // One bounding rectangle covers all pending changes: single pixels at (0, 0) and (9, 9) cause a
  // 10x10 upload.
  dirty_ = IntRect::Union(dirty_, IntRect::Intersect(rect, {0, 0, width_, height_}));
}

void Texture::SetFilterMode(FilterMode mode) {
  if (mode == filter_) return;
  filter_ = mode;
  filterChanged_ = true;
}

// Returns the current GPU copy, or null when it cannot be drawn. An unreadable texture that still
// has CPU pixels misses the early return, so that the end of the method can free them.
SDL_Texture* Texture::Upload(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  // Only a frame that sends something is timed; most draws find the GPU copy current.
  if (gpu_ && gpuOwner_ == renderer && dirty_.empty() && !filterChanged_ && (readable_ || pixels_.empty())) return gpu_;
  FrameReport::Scope work("texture upload");
  if (gpu_ && gpuOwner_ != renderer) ReleaseGpu();
  if (!gpu_) {
    // Keeps a refused texture from being tried and logged again on every draw.
    if (gpuFailed_) return nullptr;
    if (pixels_.empty()) {
      // An unreadable texture whose GPU copy went away has nothing left to send.
      gpuFailed_ = true;
      Log::Error("texture: " + std::to_string(width_) + "x" + std::to_string(height_) +
                 " lost its GPU copy after its CPU copy was freed; it will not be drawn");
      return nullptr;
    }
    gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!gpu_) {
      gpuFailed_ = true;
      Log::Error("texture: GPU refused " + std::to_string(width_) + "x" + std::to_string(height_) + ": " +
                 SDL_GetError() + "; it will not be drawn");
      return nullptr;
    }
    gpuOwner_ = renderer;
    // A new SDL texture has neither our filter nor our pixels, so both are sent whatever was
    // pending.
    filterChanged_ = true;
    dirty_ = {0, 0, width_, height_};
  }
  if (filterChanged_) {
    // SDL has no mipmaps; trilinear is as close as bilinear gets.
    SDL_SetTextureScaleMode(gpu_, filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    filterChanged_ = false;
  }
  if (!dirty_.empty()) {
    // Rows are stored bottom first and uploaded in that order: texture v = 0 is the bottom row.
    SDL_Rect r{dirty_.x, dirty_.y, dirty_.width, dirty_.height};
    // Needs the CPU copy, which the writers restore before they mark anything dirty. The pitch
    // passed below is a full texture row, because the rows of the rectangle lie width_ pixels
    // apart in the array.
    const Color32* first = &pixels_[static_cast<size_t>(dirty_.y) * width_ + dirty_.x];
    if (SDL_UpdateTexture(gpu_, &r, first, width_ * static_cast<int>(sizeof(Color32))) != 0)
      Log::Error(std::string("texture: upload failed: ") + SDL_GetError());
    // A part of the texture cannot make the rest opaque: only a whole upload can turn it on.
    const bool whole = dirty_ == IntRect{0, 0, width_, height_};
    // One translucent pixel turns this off, and putting that pixel back does not turn it on again
    // until a whole upload.
    if (whole || opaque_) opaque_ = AllOpaque(dirty_);
    lastUpload_ = dirty_;
    ++uploads_;
    dirty_ = {};
  }
  // The GPU now holds every pixel; a texture nobody reads back need not keep them twice.
  if (!readable_ && !pixels_.empty()) std::vector<Color32>().swap(pixels_);
  return gpu_;
}

namespace {
struct FirstUploads {
  size_t bytes = 0;
  int textures = 0;
};
}  // namespace

// Must run once a frame before the budget is asked for, or the tally of earlier frames keeps
// holding new textures back.
void Texture::StartUploadFrame() { RunContext::Current().get<FirstUploads>() = {}; }

bool Texture::TakeFirstUploadBudget() {
  // Nothing to send for the first time, so it costs no budget.
  if (gpu_ || gpuFailed_ || pixels_.empty()) return true;
  FirstUploads& frame = RunContext::Current().get<FirstUploads>();
  const size_t bytes = pixels_.size() * sizeof(Color32);
  // One that waited a frame goes next whatever the budget, so a big texture is never starved by
  // smaller new ones that come before it every frame.
  if (frame.textures > 0 && frame.bytes + bytes > kFirstUploadBytesPerFrame && !waitedForBudget_) {
    waitedForBudget_ = true;
    return false;
  }
  waitedForBudget_ = false;
  frame.bytes += bytes;
  ++frame.textures;
  return true;
}

bool Texture::AllOpaque(IntRect rect) const {
  for (int y = rect.y; y < rect.yMax(); ++y) {
    const Color32* row = &pixels_[static_cast<size_t>(y) * width_];
    uint8_t all = 255;
    // ANDing the alphas gives 255 only if each is 255; a single 254 clears the lowest bit for the
    // rest of the row.
    for (int x = rect.x; x < rect.xMax(); ++x) all &= row[x].a;
    if (all != 255) return false;
  }
  return true;
}

void Texture::ReleaseGpu() {
  // The owner may already be gone when its display shut down without telling us; SDL then freed it.
  if (gpu_ && gpuOwner_ == GpuResource::device()) SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  gpuOwner_ = nullptr;
  // Everything has to be sent again to the next SDL texture, which takes a CPU copy that has not
  // been freed.
  dirty_ = {0, 0, width_, height_};
}

}  // namespace engine
