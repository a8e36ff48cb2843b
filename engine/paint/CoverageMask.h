// Which texels of a part still count towards its coverage: one flag per texel, set where the mask
// is paintable and the texel hasn't been found painted yet, so each texel counts once and
// coverage never falls. The scan reads a buffer's raw bytes: a progress buffer's ARGB, or the
// painted buffer's own RGBA inside the rectangle that changed since the last count.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"
#include "engine/paint/MaskComposite.h"
#include "engine/paint/PixelBuffer.h"

namespace engine {

enum class PaintedTest {
  Channels,  // painted when any byte differs from the not-painted colour's
  Green,     // painted when the green byte is below a threshold
};

// The test of a part mode: green for AlphaToTexture and TextureToAlpha, channels for the rest.
PaintedTest PaintedTestFor(CompositeMode mode);

class CoverageMask {
 public:
  CoverageMask() = default;
  // Flags for a width x height texture from `mask` sampled there (texel centres), paintable where
  // the mask's alpha is above 0. A mask of another size is resampled, never read past its edge.
  static CoverageMask Build(const PixelBuffer& mask, int width, int height);

  bool empty() const { return flags_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  int paintable() const { return paintable_; }  // flags set at build time
  int remaining() const { return remaining_; }  // flags still set
  const std::vector<uint8_t>& flags() const { return flags_; }

  // Clears the flag of every flagged texel of `progress` (ARGB32, this size) that the test finds
  // painted and returns how many it cleared. A buffer of another size or format counts nothing
  // (logged). `notPainted` serves the channel test, `greenBelow` the green one.
  int CountPainted(const PixelBuffer& progress, PaintedTest test, Color32 notPainted, int greenBelow);
  // The same over `painted` (RGBA32, this size) inside `rect` only (clipped to the part): texels
  // outside it are taken as unchanged since they were last counted.
  int CountPaintedIn(const PixelBuffer& painted, IntRect rect, PaintedTest test, Color32 notPainted, int greenBelow);

 private:
  int Count(const PixelBuffer& pixels, PixelFormat format, IntRect rect, PaintedTest test, Color32 notPainted,
            int greenBelow);

  int width_ = 0, height_ = 0;
  int paintable_ = 0, remaining_ = 0;
  std::vector<uint8_t> flags_;
};

}  // namespace engine
