#include "engine/paint/MostUsedColor.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

std::optional<Color32> MostUsedColor(const PixelBuffer& painted, const PixelBuffer& mask, Color32 notPainted) {
  if (painted.empty() || !painted.SameSize(mask)) {
    Log::Error("MostUsedColor: the painting (" + std::to_string(painted.width()) + "x" +
               std::to_string(painted.height()) + ") and its mask (" + std::to_string(mask.width()) + "x" +
               std::to_string(mask.height()) + ") differ in size; no colour");
    return std::nullopt;
  }
  // Keyed by red, green and blue: the colour is what counts, the fill is opaque anyway. Strokes
  // are long runs of one word, and within a run only its colour's count moves, so taking the run
  // at once leaves the leader (the colour that got to the top count first) where texel by texel
  // counting leaves it.
  const size_t alphaAt = mask.format() == PixelFormat::ARGB32 ? 0 : 3;
  std::unordered_map<uint32_t, int> counts;
  uint32_t best = 0;
  int bestCount = 0;
  const int w = painted.width();
  for (int y = 0; y < painted.height(); ++y) {
    const uint8_t* p = painted.row(y);
    const uint8_t* m = mask.row(y);
    const auto inside = [m, alphaAt](int x) { return m[static_cast<size_t>(x) * kBytesPerPixel + alphaAt] != 0; };
    for (int x = 0; x < w;) {
      const uint8_t* word = p + static_cast<size_t>(x) * kBytesPerPixel;
      int end = x + 1;
      while (end < w && std::memcmp(p + static_cast<size_t>(end) * kBytesPerPixel, word, 4) == 0 &&
             inside(end) == inside(x))
        ++end;
      const Color32 c = painted.GetPixel(x, y);
      if (!(c == notPainted) && inside(x)) {
        const int now = counts[uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16] += end - x;
        if (now > bestCount) best = uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16, bestCount = now;
      }
      x = end;
    }
  }
  if (bestCount == 0) return std::nullopt;
  return Color32{static_cast<uint8_t>(best & 255), static_cast<uint8_t>(best >> 8 & 255),
                 static_cast<uint8_t>(best >> 16 & 255), 255};
}

}  // namespace engine
