#include "engine/paint/CoverageMask.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Flags are checked a block at a time: a counted-out block costs a few loads, and a block with
// work is two fixed-length branch-free loops (32-bit compares, then byte-wide flag updates) that
// compilers turn into vector code without being asked.
constexpr size_t kFlagBlock = 64;

struct Test {
  uint32_t notPainted;  // the not-painted colour as a word in the buffer's byte order
  uint32_t greenShift;  // where the green byte sits in that word
  uint32_t greenBelow;
};

template <PaintedTest kTest>
inline uint8_t Keeps(uint32_t p, const Test& t) {
  if constexpr (kTest == PaintedTest::Green) return ((p >> t.greenShift) & 255) >= t.greenBelow;
  else return p == t.notPainted;
}

template <PaintedTest kTest>
uint32_t ScanBlock(const uint8_t* __restrict pixels, uint8_t* __restrict flags, const Test& t) {
  uint8_t keep[kFlagBlock];
  for (size_t k = 0; k < kFlagBlock; ++k) {
    uint32_t p;
    std::memcpy(&p, pixels + k * kBytesPerPixel, 4);
    keep[k] = Keeps<kTest>(p, t);
  }
  uint8_t counted = 0;  // at most one per texel of the block
  for (size_t k = 0; k < kFlagBlock; ++k) {
    const uint8_t f = flags[k], nf = f & keep[k];
    counted = static_cast<uint8_t>(counted + (f ^ nf));
    flags[k] = nf;
  }
  return counted;
}

template <PaintedTest kTest>
uint32_t ScanTail(const uint8_t* pixels, uint8_t* flags, size_t n, const Test& t) {
  uint32_t counted = 0;
  for (size_t i = 0; i < n; ++i) {
    uint32_t p;
    std::memcpy(&p, pixels + i * kBytesPerPixel, 4);
    const uint8_t f = flags[i], nf = f & Keeps<kTest>(p, t);
    counted += f ^ nf;
    flags[i] = nf;
  }
  return counted;
}

// One run of `n` texels whose pixels and flags both lie one after the other.
template <PaintedTest kTest>
uint32_t ScanRun(const uint8_t* pixels, uint8_t* flags, size_t n, const Test& t) {
  uint32_t counted = 0;
  size_t i = 0;
  for (; i + kFlagBlock <= n; i += kFlagBlock) {
    uint64_t any = 0;
    for (size_t k = 0; k < kFlagBlock; k += 8) {
      uint64_t w;
      std::memcpy(&w, flags + i + k, 8);
      any |= w;
    }
    if (any == 0) continue;
    counted += ScanBlock<kTest>(pixels + i * kBytesPerPixel, flags + i, t);
  }
  return counted + ScanTail<kTest>(pixels + i * kBytesPerPixel, flags + i, n - i, t);
}

template <PaintedTest kTest>
uint32_t ScanRect(const PixelBuffer& pixels, uint8_t* flags, int width, IntRect r, const Test& t) {
  const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
  // Whole rows of a tightly packed buffer are one run.
  if (r.x == 0 && r.width == width && pixels.stride() == rowBytes)
    return ScanRun<kTest>(pixels.row(r.y), flags + static_cast<size_t>(r.y) * width,
                          static_cast<size_t>(r.width) * static_cast<size_t>(r.height), t);
  uint32_t counted = 0;
  for (int y = r.y; y < r.yMax(); ++y)
    counted += ScanRun<kTest>(pixels.row(y) + static_cast<size_t>(r.x) * kBytesPerPixel,
                              flags + static_cast<size_t>(y) * width + r.x, static_cast<size_t>(r.width), t);
  return counted;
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
  return Count(progress, PixelFormat::ARGB32, {0, 0, width_, height_}, test, notPainted, greenBelow);
}

int CoverageMask::CountPaintedIn(const PixelBuffer& painted, IntRect rect, PaintedTest test, Color32 notPainted,
                                 int greenBelow) {
  return Count(painted, PixelFormat::RGBA32, rect, test, notPainted, greenBelow);
}

int CoverageMask::Count(const PixelBuffer& pixels, PixelFormat format, IntRect rect, PaintedTest test,
                        Color32 notPainted, int greenBelow) {
  if (empty()) return 0;
  if (pixels.width() != width_ || pixels.height() != height_ || pixels.format() != format) {
    Log::Error(
        "CoverageMask: buffer " + std::to_string(pixels.width()) + "x" + std::to_string(pixels.height()) +
        (format == PixelFormat::ARGB32 ? " is not the ARGB read-back of a " : " is not the RGBA painting of a ") +
        std::to_string(width_) + "x" + std::to_string(height_) + " part; nothing counted");
    return 0;
  }
  rect = IntRect::Intersect(rect, {0, 0, width_, height_});
  if (remaining_ == 0 || rect.empty()) return 0;
  const Test t{PackPixel(notPainted, format), format == PixelFormat::ARGB32 ? 16u : 8u,
               static_cast<uint32_t>(std::clamp(greenBelow, 0, 256))};
  const int counted = static_cast<int>(test == PaintedTest::Green
                                           ? ScanRect<PaintedTest::Green>(pixels, flags_.data(), width_, rect, t)
                                           : ScanRect<PaintedTest::Channels>(pixels, flags_.data(), width_, rect, t));
  remaining_ -= counted;
  return counted;
}

}  // namespace engine
