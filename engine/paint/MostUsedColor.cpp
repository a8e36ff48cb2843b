#include "engine/paint/MostUsedColor.h"

#include <algorithm>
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
  // are long runs of one word, so a run is counted at once.
  const size_t alphaAt = mask.format() == PixelFormat::ARGB32 ? 0 : 3;
  const auto forEachRun = [&](auto&& take) {
    for (int y = 0; y < painted.height(); ++y) {
      const uint8_t* p = painted.row(y);
      const uint8_t* m = mask.row(y);
      const int w = painted.width();
      for (int x = 0; x < w;) {
        uint32_t word;
        std::memcpy(&word, p + static_cast<size_t>(x) * kBytesPerPixel, 4);
        int end = x + 1;
        while (end < w && std::memcmp(p + static_cast<size_t>(end) * kBytesPerPixel, &word, 4) == 0 &&
               (m[static_cast<size_t>(end) * kBytesPerPixel + alphaAt] == 0) ==
                   (m[static_cast<size_t>(x) * kBytesPerPixel + alphaAt] == 0))
          ++end;
        const Color32 c = painted.GetPixel(x, y);
        if (!(c == notPainted) && m[static_cast<size_t>(x) * kBytesPerPixel + alphaAt] != 0 &&
            !take(uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16, end - x))
          return;
        x = end;
      }
    }
  };
  std::unordered_map<uint32_t, int> counts;
  int bestCount = 0;
  forEachRun([&](uint32_t key, int n) {
    bestCount = std::max(bestCount, counts[key] += n);
    return true;
  });
  // A tie goes to the colour whose count got there first, texel by texel.
  uint32_t best = 0;
  for (auto& [key, n] : counts) n = n == bestCount ? 0 : -1;
  if (bestCount > 0)
    forEachRun([&](uint32_t key, int n) {
      int& seen = counts[key];
      if (seen < 0) return true;
      if (seen + n < bestCount) {
        seen += n;
        return true;
      }
      best = key;
      return false;
    });
  if (bestCount == 0) return std::nullopt;
  return Color32{static_cast<uint8_t>(best & 255), static_cast<uint8_t>(best >> 8 & 255),
                 static_cast<uint8_t>(best >> 16 & 255), 255};
}

}  // namespace engine
