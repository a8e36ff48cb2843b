#include "engine/paint/MostUsedColor.h"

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
  // Keyed by red, green and blue: the colour is what counts, the fill is opaque anyway.
  std::unordered_map<uint32_t, int> counts;
  uint32_t best = 0;
  int bestCount = 0;
  for (int y = 0; y < painted.height(); ++y)
    for (int x = 0; x < painted.width(); ++x) {
      const Color32 p = painted.GetPixel(x, y);
      if (p == notPainted || mask.GetPixel(x, y).a == 0) continue;
      const uint32_t key = uint32_t{p.r} | uint32_t{p.g} << 8 | uint32_t{p.b} << 16;
      const int n = ++counts[key];
      if (n > bestCount) best = key, bestCount = n;
    }
  if (bestCount == 0) return std::nullopt;
  return Color32{static_cast<uint8_t>(best & 255), static_cast<uint8_t>(best >> 8 & 255),
                 static_cast<uint8_t>(best >> 16 & 255), 255};
}

}  // namespace engine
