/*
 * Turns a sprite into the padded pixels, alpha plane and support bounds that stamping reads. One
 * pass copies the pixels with their edges repeated; a second, over the finished alpha plane, finds
 * how far coverage reaches in each direction.
 */
#include "engine/paint/Brush.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

Brush::Brush(const PixelBuffer& sprite, Vec2 pivot, float pixelsPerUnit) {
  // The negated test refuses a NaN too, and returning before width_ is set keeps empty() true.
  if (sprite.empty() || sprite.format() != PixelFormat::RGBA32 || !(pixelsPerUnit > 0) || !std::isfinite(pivot.x) ||
      !std::isfinite(pivot.y)) {
    Log::Error("Brush: the sprite must be a non-empty RGBA image with pixels per unit above 0; brush is empty");
    return;
  }
  width_ = sprite.width();
  height_ = sprite.height();
  pivot_ = pivot;
  pixelsPerUnit_ = pixelsPerUnit;
  const int pw = paddedWidth();
  rgba_.resize(static_cast<size_t>(pw) * static_cast<size_t>(height_ + 2));
  alpha_.resize(rgba_.size());
  alphaOnly_ = true;
  for (int py = 0; py < height_ + 2; ++py) {
    // With height 4, py 0 to 5 reads rows 0, 0, 1, 2, 3, 3.
    const uint8_t* src = sprite.row(std::clamp(py - 1, 0, height_ - 1));
    for (int px = 0; px < pw; ++px) {
      uint32_t w;
      std::memcpy(&w, src + static_cast<size_t>(std::clamp(px - 1, 0, width_ - 1)) * kBytesPerPixel, 4);
      rgba_[static_cast<size_t>(py) * pw + px] = w;
      alpha_[static_cast<size_t>(py) * pw + px] = static_cast<uint8_t>(w >> 24);
      // Pixels at alpha 0 count too, since their colour still blends into neighbouring bilinear
      // samples.
      if ((w & 0x00FFFFFFu) != 0x00FFFFFFu) alphaOnly_ = false;
    }
  }
  // A padded pixel (px, py) takes part in the samples at [px - 1, px + 1) x [py - 1, py + 1); the
  // bound of each direction is its largest reach over the corners of those squares.
  support_.fill(std::numeric_limits<int>::min());
  for (int py = 0; py < height_ + 2; ++py)
    for (int px = 0; px < pw; ++px) {
      if (alpha_[static_cast<size_t>(py) * pw + px] == 0) continue;
      hasCoverage_ = true;
      for (size_t i = 0; i < kSupportDirections.size(); ++i) {
        const auto [a, b] = kSupportDirections[i];
        // For (2, 1), pixel (2, 2) gives 4 + 2 + 3 = 9, the value at its far corner (3, 3).
        support_[i] = std::max(support_[i], a * px + b * py + std::abs(a) + std::abs(b));
      }
    }
}

}  // namespace engine
