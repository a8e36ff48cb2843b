// A CPU image of 8-bit pixels: the stand-in for render textures, the colouring texture, the
// read-back copy and the mask. Row 0 is the bottom row, as texture coordinates run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"

namespace engine {

// Byte order of a pixel in memory.
enum class PixelFormat : uint8_t {
  RGBA32,  // red, green, blue, alpha: what the paint kernels draw into
  ARGB32,  // alpha, red, green, blue: the raw bytes of a read-back texture
};

// Larger sides are refused, so a corrupt size can't ask for gigabytes.
constexpr int kMaxPixelBufferSide = 8192;
constexpr int kBytesPerPixel = 4;

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // A size outside 1..kMaxPixelBufferSide gives an empty buffer and a log line. Pixels start at 0.
  PixelBuffer(int width, int height, PixelFormat format = PixelFormat::RGBA32);
  // Copies `height` rows of `width` RGBA pixels, `srcStride` bytes apart, from `rgba`.
  static PixelBuffer FromRGBA(int width, int height, const uint8_t* rgba, size_t srcStride);

  int width() const { return width_; }
  int height() const { return height_; }
  size_t stride() const { return stride_; }  // bytes from one row to the next
  PixelFormat format() const { return format_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  IntRect bounds() const { return {0, 0, width_, height_}; }
  bool SameSize(const PixelBuffer& o) const { return width_ == o.width_ && height_ == o.height_; }

  uint8_t* row(int y) { return bytes_.data() + static_cast<size_t>(y) * stride_; }
  const uint8_t* row(int y) const { return bytes_.data() + static_cast<size_t>(y) * stride_; }
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  size_t sizeBytes() const { return bytes_.size(); }

  // Channel-order aware access for tests and set-up code; kernels work on rows.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color32 c);
  void Fill(Color32 c, IntRect rect);

  bool operator==(const PixelBuffer& o) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  size_t stride_ = 0;
  PixelFormat format_ = PixelFormat::RGBA32;
  std::vector<uint8_t> bytes_;
};

// The pixel as one little-endian word of its bytes in memory order.
uint32_t PackPixel(Color32 c, PixelFormat format);
Color32 UnpackPixel(uint32_t word, PixelFormat format);

}  // namespace engine
