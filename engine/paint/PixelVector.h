// Four RGBA32 pixels at a time in GCC/Clang vector types: one SSE2 or NEON register, taken at -O2
// without intrinsics. A block is one 16-byte vector seen two ways: as four 32-bit pixels, or as
// eight 16-bit lanes holding each pixel's red/blue (`& 0xFF`) or green/alpha (`>> 8`) pair.
// Every product of two bytes fits a 16-bit lane, so the exact byte arithmetic of PixelMath.h
// works lane-wise and gives the same results.
#pragma once
#include <cstdint>
#include <cstring>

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

// Div255 lane-wise, for lanes at most 255 * 255.
TP_PIXEL_INLINE U16x8 Div255(U16x8 x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
// Lerp255 lane-wise: a + (b - a) w / 255, rounded.
TP_PIXEL_INLINE U16x8 Lerp255(U16x8 a, U16x8 b, U16x8 w) { return Div255(a * (255 - w) + b * w); }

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
