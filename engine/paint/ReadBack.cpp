/*
 * Turns RGBA32 pixels into ARGB32 by rotating each pixel word one byte. The ReadBack that takes a
 * rectangle checks the formats, reallocates progress when it doesn't match and clips the
 * rectangle, then hands each row to ReadRow, which splits it into fixed blocks and a tail.
 */
#include "engine/paint/ReadBack.h"

#include <bit>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Fixed-length blocks let the compiler turn the rotate into vector code; the tail goes one by one.
constexpr int kBlock = 16;

inline void ReadTexels(const uint8_t* __restrict s, uint8_t* __restrict d, int count) {
  for (int x = 0; x < count; ++x) {
    uint32_t p;
    std::memcpy(&p, s + static_cast<size_t>(x) * kBytesPerPixel, 4);
    // Alpha is the top byte of the little-endian word, so 0x44332211 becomes 0x33221144 and alpha
    // lands first in memory.
    p = std::rotl(p, 8);  // R G B A -> A R G B in memory
    std::memcpy(d + static_cast<size_t>(x) * kBytesPerPixel, &p, 4);
  }
}

// `__restrict` promises the compiler that source and destination don't overlap, so callers must
// keep to that.
void ReadBlock(const uint8_t* __restrict s, uint8_t* __restrict d) {
  for (int x = 0; x < kBlock; ++x) {
    uint32_t p;
    std::memcpy(&p, s + static_cast<size_t>(x) * kBytesPerPixel, 4);
    p = std::rotl(p, 8);
    std::memcpy(d + static_cast<size_t>(x) * kBytesPerPixel, &p, 4);
  }
}

void ReadRow(const uint8_t* s, uint8_t* d, int count) {
  int x = 0;
  for (; x + kBlock <= count; x += kBlock)
    ReadBlock(s + static_cast<size_t>(x) * kBytesPerPixel, d + static_cast<size_t>(x) * kBytesPerPixel);
  // A row of 37 texels takes two blocks, leaving x at 32 and 5 texels for this call.
  ReadTexels(s + static_cast<size_t>(x) * kBytesPerPixel, d + static_cast<size_t>(x) * kBytesPerPixel, count - x);
}

}  // namespace

bool ReadBack(const PixelBuffer& painted, PixelBuffer& progress) {
  return ReadBack(painted, progress, painted.bounds());
}

bool ReadBack(const PixelBuffer& painted, PixelBuffer& progress, IntRect rect) {
  if (painted.empty() || painted.format() != PixelFormat::RGBA32) {
    Log::Error("ReadBack: the painted buffer must be a non-empty RGBA image; progress left as it was");
    return false;
  }
  if (!progress.SameSize(painted) || progress.format() != PixelFormat::ARGB32) {
    progress = PixelBuffer(painted.width(), painted.height(), PixelFormat::ARGB32);
    // The new buffer is all zeros, so a partial read would leave the rest blank.
    rect = painted.bounds();
  }
  rect = IntRect::Intersect(rect, painted.bounds());
  const size_t off = static_cast<size_t>(rect.x) * kBytesPerPixel;
  for (int y = rect.y; y < rect.yMax(); ++y) ReadRow(painted.row(y) + off, progress.row(y) + off, rect.width);
  return true;
}

}  // namespace engine
