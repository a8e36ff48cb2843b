// A texture kept as a CPU pixel buffer (RGBA8, bottom row first, so (0, 0) is the lower-left pixel
// as in sprite rectangles and screen points) and copied to the GPU when it is next drawn. Writers
// that touch the buffer directly mark the rectangle they changed, and only that part is sent.
// A texture that is only drawn can be made unreadable: its CPU copy is freed once it is on the GPU.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"
#include "engine/render/GpuResource.h"

struct SDL_Texture;

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
// The GPU path clamps at the edges whatever is set: SDL's renderer offers no repeat. Kept so
// callers can say what they meant and CPU samplers can honour it.
enum class WrapMode { Clamp, Repeat };

class Texture final : public GpuResource {
 public:
  Texture(int width, int height, Color32 fill = {});
  ~Texture() override;
  static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {});
  // Takes `pixels` (width * height values, bottom row first) without copying them; a size
  // mismatch logs and leaves a clear texture of that size.
  static std::shared_ptr<Texture> Adopt(int width, int height, std::vector<Color32>&& pixels);

  int width() const { return width_; }
  int height() const { return height_; }
  // Changes the size; the buffer is filled with `fill` and uploaded whole next time.
  void Reinitialize(int width, int height, Color32 fill = {});

  // An unreadable texture drops its CPU copy after a whole upload; reads after that log once and
  // see clear pixels, whole-texture writes bring a copy back.
  bool readable() const { return readable_; }
  void SetReadable(bool readable);
  bool hasCpuCopy() const { return !pixels_.empty(); }

  // Null once an unreadable texture has dropped its CPU copy.
  const Color32* pixels() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  // Direct write access: call MarkDirty with what was changed. Brings back a (clear) CPU copy.
  Color32* mutablePixels();
  size_t pixelCount() const { return pixels_.size(); }

  // Coordinates outside the texture are clamped to its edge.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);  // ignored outside the texture
  std::vector<Color32> GetPixels() const;
  std::vector<Color32> GetPixels(IntRect rect) const;  // rect clipped to the texture
  bool SetPixels(const std::vector<Color32>& pixels);  // whole texture; false on a size mismatch
  bool SetPixels(std::vector<Color32>&& pixels);
  // `pixels` holds rect.width * rect.height values, bottom row first.
  bool SetPixels(IntRect rect, const Color32* pixels, size_t count);
  void Fill(Color32 c);

  void MarkDirty() { MarkDirty({0, 0, width_, height_}); }
  void MarkDirty(IntRect rect);
  bool dirty() const { return !dirty_.empty(); }
  IntRect dirtyRect() const { return dirty_; }

  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode mode);
  WrapMode wrapMode = WrapMode::Clamp;

  // The GPU copy on `renderer`, brought up to date first; null if the GPU refuses it.
  SDL_Texture* Upload(SDL_Renderer* renderer);
  void ReleaseGpu() override;
  // First uploads to the screen are spread over frames: a frame sends at most this many bytes of
  // textures new to the GPU (always at least one texture); the rest are drawn from a later frame.
  // Under a load screen nothing new is seen anyway. Draws into render textures never wait.
  static constexpr size_t kFirstUploadBytesPerFrame = 4u << 20;
  static void StartUploadFrame();
  // Whether this texture may be drawn to the screen this frame: it is on the GPU already, or its
  // first upload fits what is left of this frame's budget (which it then takes).
  bool TakeFirstUploadBudget();
  bool onGpu() const { return gpu_ != nullptr; }

  // What the last upload sent, and how many uploads there were (for checks and measurements).
  IntRect lastUploadRect() const { return lastUpload_; }
  int uploadCount() const { return uploads_; }
  // Every texel's alpha is 255, so drawing it untinted needs no blending. Learnt on upload from
  // what the upload sends; false before the first and while changes wait to be sent.
  bool opaque() const { return opaque_ && dirty_.empty(); }

 private:
  bool CpuCopyGone() const;  // logs the first read of a dropped copy
  bool EnsureCpuCopy();      // a clear copy for a writer after the drop; false if the size is bad
  bool AllOpaque(IntRect rect) const;

  int width_ = 0, height_ = 0;
  std::vector<Color32> pixels_;
  bool readable_ = true;
  mutable bool loggedGone_ = false;
  IntRect dirty_;
  FilterMode filter_ = FilterMode::Bilinear;
  bool filterChanged_ = true;
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* gpuOwner_ = nullptr;
  bool gpuFailed_ = false;        // so a texture the GPU cannot take logs once, not every frame
  bool waitedForBudget_ = false;  // refused a first upload in an earlier frame
  IntRect lastUpload_;
  int uploads_ = 0;
  bool opaque_ = false;
};

}  // namespace engine
