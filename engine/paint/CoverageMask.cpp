#include "engine/paint/CoverageMask.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Flags are checked a block at a time, so counted areas cost a few loads per block, and a block
// with work is one straight loop the compiler can vectorise.
constexpr size_t kFlagBlock = 64;

template <PaintedTest kTest>
int ScanRange(const uint8_t* __restrict pixels, uint8_t* __restrict flags, size_t begin, size_t end,
              uint32_t notPainted, uint32_t greenBelow) {
  uint32_t counted = 0;
  for (size_t i = begin; i < end; ++i) {
    uint32_t p;
    std::memcpy(&p, pixels + i * kBytesPerPixel, 4);
    uint32_t keep;
    if constexpr (kTest == PaintedTest::Green)
      keep = ((p >> 16) & 255) >= greenBelow;  // bytes A R G B: green is the third
    else keep = p == notPainted;
    const uint32_t f = flags[i];
    const uint32_t nf = f & keep;
    counted += f ^ nf;
    flags[i] = static_cast<uint8_t>(nf);
  }
  return static_cast<int>(counted);
}

template <PaintedTest kTest>
int Scan(const uint8_t* pixels, uint8_t* flags, size_t n, uint32_t notPainted, uint32_t greenBelow) {
  int counted = 0;
  size_t i = 0;
  for (; i + kFlagBlock <= n; i += kFlagBlock) {
    uint64_t any = 0;
    for (size_t k = 0; k < kFlagBlock; k += 8) {
      uint64_t w;
      std::memcpy(&w, flags + i + k, 8);
      any |= w;
    }
    if (any == 0) continue;
    counted += ScanRange<kTest>(pixels, flags, i, i + kFlagBlock, notPainted, greenBelow);
  }
  return counted + ScanRange<kTest>(pixels, flags, i, n, notPainted, greenBelow);
}

}  // namespace

PaintedTest PaintedTestFor(CompositeMode mode) {
  return mode == CompositeMode::AlphaToTexture || mode == CompositeMode::TextureToAlpha ? PaintedTest::Green
                                                                                        : PaintedTest::Channels;
}

CoverageMask CoverageMask::Build(const PixelBuffer& mask, int width, int height) {
  CoverageMask c;
  if (mask.empty() || mask.format() != PixelFormat::RGBA32) {
    Log::Error("CoverageMask: the mask must be a non-empty RGBA image; no texel will count");
    return c;
  }
  PixelBuffer sampled = ResampleNearest(mask, width, height);
  if (sampled.empty()) return c;
  c.width_ = width;
  c.height_ = height;
  c.flags_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  size_t i = 0;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = sampled.row(y);
    for (int x = 0; x < width; ++x, ++i) {
      const uint8_t f = row[static_cast<size_t>(x) * kBytesPerPixel + 3] > 0 ? 1 : 0;
      c.flags_[i] = f;
      c.paintable_ += f;
    }
  }
  c.remaining_ = c.paintable_;
  return c;
}

int CoverageMask::CountPainted(const PixelBuffer& progress, PaintedTest test, Color32 notPainted, int greenBelow) {
  if (empty()) return 0;
  if (progress.width() != width_ || progress.height() != height_ || progress.format() != PixelFormat::ARGB32) {
    Log::Error("CoverageMask: progress buffer " + std::to_string(progress.width()) + "x" +
               std::to_string(progress.height()) + " is not the ARGB read-back of a " + std::to_string(width_) + "x" +
               std::to_string(height_) + " part; nothing counted");
    return 0;
  }
  if (remaining_ == 0) return 0;
  const size_t n = flags_.size();
  const uint32_t np = PackPixel(notPainted, PixelFormat::ARGB32);
  const uint32_t gb = static_cast<uint32_t>(std::clamp(greenBelow, 0, 256));
  int counted = test == PaintedTest::Green ? Scan<PaintedTest::Green>(progress.data(), flags_.data(), n, np, gb)
                                           : Scan<PaintedTest::Channels>(progress.data(), flags_.data(), n, np, gb);
  remaining_ -= counted;
  return counted;
}

}  // namespace engine
