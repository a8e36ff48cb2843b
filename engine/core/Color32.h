// One RGBA8 pixel, the layout of every CPU pixel buffer the engine keeps (bytes R, G, B, A).
#pragma once
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel is 255 x value, rounded (and clamped to 0..1 first), as a GPU stores a float colour.
  static Color32 From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
  Color ToColor() const { return Color::FromRGBA8(r, g, b, a); }
  constexpr bool operator==(const Color32&) const = default;
};
static_assert(sizeof(Color32) == 4, "pixel buffers are tightly packed RGBA8");

}  // namespace engine
