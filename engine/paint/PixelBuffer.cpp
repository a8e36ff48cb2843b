/*
 * Pixels sit in one zeroed byte vector, row after row without padding, and move as 32-bit words.
 * PackPixel puts a colour's channels in the order of the buffer's format and UnpackPixel reverses
 * it; GetPixel, SetPixel and Fill go through that pair, while FromRGBA copies whole rows.
 */
#include "engine/paint/PixelBuffer.h"

#include <bit>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

static_assert(std::endian::native == std::endian::little, "paint kernels read pixels as little-endian words");

// A refused size returns with only the format set, so both sides stay 0 and empty() reports the
// failure.
PixelBuffer::PixelBuffer(int width, int height, PixelFormat format) : format_(format) {
  if (width < 1 || height < 1 || width > kMaxPixelBufferSide || height > kMaxPixelBufferSide) {
    Log::Error("PixelBuffer: refused size " + std::to_string(width) + "x" + std::to_string(height) +
               " (sides must be 1.." + std::to_string(kMaxPixelBufferSide) + "); buffer is empty");
    return;
  }
  width_ = width;
  height_ = height;
  stride_ = static_cast<size_t>(width) * kBytesPerPixel;
  bytes_.assign(stride_ * static_cast<size_t>(height), 0);
}

PixelBuffer PixelBuffer::FromRGBA(int width, int height, const uint8_t* rgba, size_t srcStride) {
  PixelBuffer out(width, height);
  if (out.empty()) return out;
  // A longer source stride is fine: only the row's own bytes are copied and the padding is
  // skipped.
  if (!rgba || srcStride < out.stride_) {
    Log::Error("PixelBuffer: no source pixels or a row stride shorter than a row; buffer is empty");
    return {};
  }
  for (int y = 0; y < height; ++y) std::memcpy(out.row(y), rgba + srcStride * static_cast<size_t>(y), out.stride_);
  return out;
}

uint32_t PackPixel(Color32 c, PixelFormat format) {
  if (format == PixelFormat::ARGB32)
    return uint32_t{c.a} | uint32_t{c.r} << 8 | uint32_t{c.g} << 16 | uint32_t{c.b} << 24;
  return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
}

// The word 0x44332211 read as ARGB32 gives alpha 0x11, red 0x22, green 0x33 and blue 0x44; as
// RGBA32 it gives red 0x11 and alpha 0x44.
Color32 UnpackPixel(uint32_t w, PixelFormat format) {
  auto byte = [w](int i) { return static_cast<uint8_t>(w >> (8 * i)); };
  if (format == PixelFormat::ARGB32) return {byte(1), byte(2), byte(3), byte(0)};
  return {byte(0), byte(1), byte(2), byte(3)};
}

Color32 PixelBuffer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  uint32_t w;
  std::memcpy(&w, row(y) + static_cast<size_t>(x) * kBytesPerPixel, 4);
  return UnpackPixel(w, format_);
}

void PixelBuffer::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint32_t w = PackPixel(c, format_);
  std::memcpy(row(y) + static_cast<size_t>(x) * kBytesPerPixel, &w, 4);
}

void PixelBuffer::Fill(Color32 c) { Fill(c, bounds()); }

void PixelBuffer::Fill(Color32 c, IntRect rect) {
  // The row writes below check no bounds, so the rectangle is clipped to the buffer first.
  rect = IntRect::Intersect(rect, bounds());
  if (rect.empty()) return;
  uint32_t w = PackPixel(c, format_);
  for (int y = rect.y; y < rect.yMax(); ++y) {
    uint8_t* p = row(y) + static_cast<size_t>(rect.x) * kBytesPerPixel;
    for (int x = 0; x < rect.width; ++x) std::memcpy(p + static_cast<size_t>(x) * kBytesPerPixel, &w, 4);
  }
}

}  // namespace engine
