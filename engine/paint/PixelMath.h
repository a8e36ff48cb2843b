// Exact 8-bit pixel arithmetic shared by the paint kernels.
#pragma once
#include <cstdint>

namespace engine::pixel {

// round(x / 255) for 0 <= x <= 255 * 255, without a division.
constexpr uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
// a + (b - a) * w / 255, rounded, for bytes a, b and a weight w of 0..255.
constexpr uint32_t Lerp255(uint32_t a, uint32_t b, uint32_t w) { return Div255(a * (255 - w) + b * w); }
// a + (b - a) * f / 256, rounded, for four bytes at once; f is 0..255.
constexpr uint32_t Lerp256x4(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  uint32_t rb = ((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8;
  uint32_t ga = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u) >> 8;
  return (rb & 0x00FF00FFu) | ((ga & 0x00FF00FFu) << 8);
}
constexpr uint32_t Lerp256(uint32_t a, uint32_t b, uint32_t f) { return (a * (256 - f) + b * f + 128) >> 8; }

}  // namespace engine::pixel
