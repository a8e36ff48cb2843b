/*
 * Turns painted pixels into a count of newly covered texels. Build samples a mask's alpha into one
 * byte flag per texel; Count then checks a buffer against those flags, choosing the pixel test and
 * byte order once and passing them down through rectangle, run, block and tail as template and
 * Test arguments. A texel is counted by clearing its flag, so scanning the same pixels again adds
 * nothing. Flags are only ever 0 or 1, which lets the scans add up cleared bytes as counts.
 */
#include "engine/paint/CoverageMask.h"

#include <algorithm>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"

namespace engine {

namespace {

// Flags are checked a block at a time: a counted-out block costs a few loads, and a block with
// work is branch-free: 32-bit compares, narrowed to one byte a texel, then byte-wide flag updates.
constexpr size_t kFlagBlock = 64;

// Filled once per call by Count and read by the inner loops; both tests' fields are set, though a
// scan reads only its own.
struct Test {
  uint32_t notPainted;  // the not-painted colour as a word in the buffer's byte order
  uint32_t greenShift;  // where the green byte sits in that word
  // Between 0 and 256: at 0 no texel counts as painted, at 256 every flagged one does.
  uint32_t greenBelow;
};

// Returns 1 for a texel that is still unpainted, ready to AND with its flag. With greenBelow 128,
// green 127 clears the flag and green 128 keeps it.
template <PaintedTest kTest>
inline uint8_t Keeps(uint32_t p, const Test& t) {
  if constexpr (kTest == PaintedTest::Green) return ((p >> t.greenShift) & 255) >= t.greenBelow;
  else return p == t.notPainted;
}

#if defined(__SSE2__)
// SSE2 narrows with saturating packs, which compilers don't pick for a plain loop's truncation;
// the compares give 0 or -1, so the packs are exact.
template <PaintedTest kTest>
inline __m128i Keep4(const uint8_t* pixels, const Test& t) {
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  if constexpr (kTest == PaintedTest::Green) {
    const __m128i g =
        _mm_and_si128(_mm_srl_epi32(p, _mm_cvtsi32_si128(static_cast<int>(t.greenShift))), _mm_set1_epi32(255));
    // SSE2 has no 32-bit greater-or-equal, so g >= n becomes g > n - 1. The signed compare is
    // exact because both sides lie between -1 and 255.
    return _mm_cmpgt_epi32(g, _mm_set1_epi32(static_cast<int>(t.greenBelow) - 1));
  } else {
    return _mm_cmpeq_epi32(p, _mm_set1_epi32(static_cast<int>(t.notPainted)));
  }
}

// A block whose flags are all clear is skipped; its flags are only written when one clears.
template <PaintedTest kTest>
uint32_t ScanBlocks(const uint8_t* pixels, uint8_t* flags, size_t blocks, const Test& t) {
  const __m128i zero = _mm_setzero_si128();
  __m128i total = zero;
  for (size_t b = 0; b < blocks; ++b, pixels += kFlagBlock * kBytesPerPixel, flags += kFlagBlock) {
    auto* f = reinterpret_cast<__m128i*>(flags);
    // The old flags are held in registers, so the skip test, the count and the write all work from
    // one load.
    const __m128i olds[4] = {_mm_loadu_si128(f), _mm_loadu_si128(f + 1), _mm_loadu_si128(f + 2),
                             _mm_loadu_si128(f + 3)};
    const __m128i any = _mm_or_si128(_mm_or_si128(olds[0], olds[1]), _mm_or_si128(olds[2], olds[3]));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) continue;
    __m128i keeps[4], gone[4];
    for (int k = 0; k < 4; ++k) {
      const uint8_t* p = pixels + static_cast<size_t>(k) * 16 * kBytesPerPixel;
      // Four groups of four texels narrow to sixteen bytes in texel order, so byte i of the result
      // lines up with flag i.
      keeps[k] = _mm_packs_epi16(_mm_packs_epi32(Keep4<kTest>(p, t), Keep4<kTest>(p + 16, t)),
                                 _mm_packs_epi32(Keep4<kTest>(p + 32, t), Keep4<kTest>(p + 48, t)));
      // The and-not inverts its first operand: a byte is 1 only where the flag was set and the
      // texel is no longer kept.
      gone[k] = _mm_andnot_si128(keeps[k], olds[k]);
    }
    // The sums can't wrap, since a byte gathers at most four ones.
    const __m128i cleared = _mm_add_epi8(_mm_add_epi8(gone[0], gone[1]), _mm_add_epi8(gone[2], gone[3]));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(cleared, zero)) == 0xFFFF) continue;
    for (int k = 0; k < 4; ++k) _mm_storeu_si128(f + k, _mm_and_si128(olds[k], keeps[k]));
    // The sum of absolute differences against zero adds eight bytes into each 64-bit half. If all
    // 64 flags clear, the bytes are 4, each half gets 32 and the block adds 64.
    total = _mm_add_epi64(total, _mm_sad_epu8(cleared, zero));
  }
  // The running total sits in two halves, which are joined only here.
  return static_cast<uint32_t>(_mm_cvtsi128_si32(total) + _mm_cvtsi128_si32(_mm_srli_si128(total, 8)));
}
#else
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

// A block whose flags are all clear is skipped.
template <PaintedTest kTest>
uint32_t ScanBlocks(const uint8_t* pixels, uint8_t* flags, size_t blocks, const Test& t) {
  uint32_t counted = 0;
  for (size_t b = 0; b < blocks; ++b, pixels += kFlagBlock * kBytesPerPixel, flags += kFlagBlock) {
    uint64_t any = 0;
    for (size_t k = 0; k < kFlagBlock; k += 8) {
      uint64_t w;
      std::memcpy(&w, flags + k, 8);
      any |= w;
    }
    if (any != 0) counted += ScanBlock<kTest>(pixels, flags, t);
  }
  return counted;
}
#endif

// Takes the texels left over after whole blocks, one at a time and by the same rule: a run of 150
// has two blocks (128 texels) and a tail of 22.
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
  const size_t blocks = n / kFlagBlock, done = blocks * kFlagBlock;
  return ScanBlocks<kTest>(pixels, flags, blocks, t) +
         ScanTail<kTest>(pixels + done * kBytesPerPixel, flags + done, n - done, t);
}

// Pixel rows may be padded but flag rows never are, so the two advance by different steps. Joining
// full rows also matters for narrow parts: a row under 64 texels has no whole block and would go
// entirely through the tail.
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

// These are the modes whose compositing weight is 255 minus the painted green, so low green means
// painted there; the two choices must stay in step.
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
  // After this the flags match the part's size, whatever size the mask had.
  PixelBuffer sampled = ResampleNearest(mask, width, height);
  if (sampled.empty()) return c;
  c.width_ = width;
  c.height_ = height;
  // Row-major without gaps: texel (x, y) is at y * width + x, the index ScanRect relies on.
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

// Shared by both public counts, which differ in byte order and rectangle. A mask without flags
// returns 0 before the size check, so it logs nothing here.
int CoverageMask::Count(const PixelBuffer& pixels, PixelFormat format, IntRect rect, PaintedTest test,
                        Color32 notPainted, int greenBelow) {
  if (empty()) return 0;
  // The scan indexes pixels and flags with the same coordinates and has no bounds checks, so the
  // sizes must agree before it starts.
  if (pixels.width() != width_ || pixels.height() != height_ || pixels.format() != format) {
    Log::Error(
        "CoverageMask: buffer " + std::to_string(pixels.width()) + "x" + std::to_string(pixels.height()) +
        (format == PixelFormat::ARGB32 ? " is not the ARGB read-back of a " : " is not the RGBA painting of a ") +
        std::to_string(width_) + "x" + std::to_string(height_) + " part; nothing counted");
    return 0;
  }
  // Clipping must come before the scan, which casts the coordinates to unsigned: a negative x
  // would become a huge offset.
  rect = IntRect::Intersect(rect, {0, 0, width_, height_});
  if (remaining_ == 0 || rect.empty()) return 0;
  // Green is byte 2 in ARGB and byte 1 in RGBA, hence shifts of 16 and 8 in a little-endian word.
  const Test t{PackPixel(notPainted, format), format == PixelFormat::ARGB32 ? 16u : 8u,
               static_cast<uint32_t>(std::clamp(greenBelow, 0, 256))};
  const int counted = static_cast<int>(test == PaintedTest::Green
                                           ? ScanRect<PaintedTest::Green>(pixels, flags_.data(), width_, rect, t)
                                           : ScanRect<PaintedTest::Channels>(pixels, flags_.data(), width_, rect, t));
  // Subtracting exactly the flags just cleared keeps remaining_ equal to the number still set, so
  // the early return at zero skips no work.
  remaining_ -= counted;
  return counted;
}

}  // namespace engine
