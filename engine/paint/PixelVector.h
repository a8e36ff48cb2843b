// Four RGBA32 pixels at a time in GCC/Clang vector types: one SSE2 or NEON register, taken at -O2
// without intrinsics. A block is one 16-byte vector seen two ways: as four 32-bit pixels, or as
// eight 16-bit lanes holding each pixel's red/blue (`& 0xFF`) or green/alpha (`>> 8`) pair.
// Every product of two bytes fits a 16-bit lane, so the exact byte arithmetic of PixelMath.h
// works lane-wise and gives the same results.
#pragma once
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Block helpers must inline into their row loops, or every block pays for a call and its
// vectors' trip through memory.
#define TP_PIXEL_INLINE inline __attribute__((always_inline))

namespace engine::pixel {

constexpr int kBlockPixels = 4;

using U16x8 = uint16_t __attribute__((vector_size(16)));
using I16x8 = int16_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));

TP_PIXEL_INLINE U32x4 LoadBlock(const uint8_t* p) {
  U32x4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
TP_PIXEL_INLINE void StoreBlock(uint8_t* p, U32x4 v) { std::memcpy(p, &v, sizeof v); }

TP_PIXEL_INLINE U32x4 Splat32(uint32_t x) { return U32x4{} + x; }
TP_PIXEL_INLINE U16x8 Splat16(uint32_t x) { return U16x8{} + static_cast<uint16_t>(x); }
// A pair per pixel: `lo` in the red/blue or green lane, `hi` in the blue or alpha lane.
TP_PIXEL_INLINE U16x8 SplatPair(uint32_t lo, uint32_t hi) { return reinterpret_cast<U16x8>(Splat32(lo | hi << 16)); }

TP_PIXEL_INLINE U16x8 As16(U32x4 v) { return reinterpret_cast<U16x8>(v); }
TP_PIXEL_INLINE U32x4 As32(U16x8 v) { return reinterpret_cast<U32x4>(v); }

// Lane masks are all ones or all zeros.
TP_PIXEL_INLINE U16x8 Select(U16x8 mask, U16x8 a, U16x8 b) { return (mask & a) | (~mask & b); }
TP_PIXEL_INLINE U32x4 Select(U32x4 mask, U32x4 a, U32x4 b) { return (mask & a) | (~mask & b); }
// Values below 2^15 compare alike signed, which every target does in one instruction.
TP_PIXEL_INLINE U16x8 Greater(U16x8 a, U16x8 b) {
  return reinterpret_cast<U16x8>(reinterpret_cast<I16x8>(a) > reinterpret_cast<I16x8>(b));
}
TP_PIXEL_INLINE U16x8 NonZero(U16x8 a) { return reinterpret_cast<U16x8>(a != 0); }

// The high half of each lane's 32-bit product. GCC doesn't find the one instruction SSE2 has for
// it in the widened form, so it is asked for by name there.
TP_PIXEL_INLINE U16x8 MulHigh(U16x8 a, U16x8 b) {
#if defined(__SSE2__)
  return reinterpret_cast<U16x8>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
#else
  using U32x8 = uint32_t __attribute__((vector_size(32)));
  return __builtin_convertvector(__builtin_convertvector(a, U32x8) * __builtin_convertvector(b, U32x8) >> 16, U16x8);
#endif
}
// round(x / 255) for x + 128 given, x at most 255 * 255: (y + (y >> 8)) >> 8 is y * 257 >> 16,
// one multiply. Lets a caller fold the 128 into a constant it adds anyway.
TP_PIXEL_INLINE U16x8 Div255Biased(U16x8 y) { return MulHigh(y, U16x8{} + 257); }
// Div255 lane-wise, for lanes at most 255 * 255.
TP_PIXEL_INLINE U16x8 Div255(U16x8 x) { return Div255Biased(x + 128); }
// Lerp255 lane-wise: a + (b - a) w / 255, rounded. a (255 - w) + b w is a 255 + (b - a) w, and
// lanes wrap mod 2^16 while the sum itself stays under it, so the short form is exact.
TP_PIXEL_INLINE U16x8 Lerp255(U16x8 a, U16x8 b, U16x8 w) { return Div255Biased(a * 255 + 128 + (b - a) * w); }
// The same from a fixed `a`, with `aBiased` = a * 255 + 128 made once per call.
TP_PIXEL_INLINE U16x8 Lerp255From(U16x8 aBiased, U16x8 a, U16x8 b, U16x8 w) {
  return Div255Biased(aBiased + (b - a) * w);
}

// A pixel's byte spread to both 16-bit lanes of that pixel.
TP_PIXEL_INLINE U16x8 SpreadAlpha(U32x4 p) {
  const U32x4 a = p >> 24;
  return As16(a | a << 16);
}
TP_PIXEL_INLINE U16x8 SpreadGreen(U32x4 p) {
  const U32x4 g = (p >> 8) & 255;
  return As16(g | g << 16);
}

}  // namespace engine::pixel
