#include "engine/paint/ReadBack.h"

#include <bit>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool ReadBack(const PixelBuffer& painted, PixelBuffer& progress) {
  if (painted.empty() || painted.format() != PixelFormat::RGBA32) {
    Log::Error("ReadBack: the painted buffer must be a non-empty RGBA image; progress left as it was");
    return false;
  }
  if (!progress.SameSize(painted) || progress.format() != PixelFormat::ARGB32)
    progress = PixelBuffer(painted.width(), painted.height(), PixelFormat::ARGB32);
  const int w = painted.width();
  for (int y = 0; y < painted.height(); ++y) {
    const uint8_t* s = painted.row(y);
    uint8_t* d = progress.row(y);
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      std::memcpy(&p, s + static_cast<size_t>(x) * kBytesPerPixel, 4);
      p = std::rotl(p, 8);  // R G B A -> A R G B in memory
      std::memcpy(d + static_cast<size_t>(x) * kBytesPerPixel, &p, 4);
    }
  }
  return true;
}

}  // namespace engine
