// Helpers shared by the paint kernel tests: seeded random images.
#pragma once
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/paint/PixelBuffer.h"

namespace engine {
// Readable failure messages for gtest.
inline void PrintTo(const Color32& c, std::ostream* os) {
  *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
inline void PrintTo(const PixelBuffer& b, std::ostream* os) { *os << b.width() << "x" << b.height() << " image"; }
}  // namespace engine

namespace painttest {

// Rounded x / 255 the slow way, for references that must not share the kernels' tricks.
inline uint32_t RoundDiv255(uint32_t x) { return static_cast<uint32_t>(std::lround(x / 255.0)); }

inline engine::PixelBuffer RandomImage(std::mt19937& rng, int w, int h,
                                       engine::PixelFormat f = engine::PixelFormat::RGBA32) {
  engine::PixelBuffer b(w, h, f);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < h; ++y)
    for (size_t i = 0; i < b.stride(); ++i) b.row(y)[i] = static_cast<uint8_t>(byte(rng));
  return b;
}

inline engine::Color32 RandomColor(std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  return {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
          static_cast<uint8_t>(byte(rng))};
}

}  // namespace painttest
