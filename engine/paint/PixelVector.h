// Four RGBA32 pixels at a time in GCC/Clang vector types: one SSE2 or NEON register, taken at -O2
// without intrinsics. A block is one 16-byte vector seen two ways: as four 32-bit pixels, or as
// eight 16-bit lanes holding each pixel's red/blue (`& 0xFF`) or green/alpha (`>> 8`) pair.
// Every product of two bytes fits a 16-bit lane, so the exact byte arithmetic of PixelMath.h
// works lane-wise and gives the same results.
//
// The helpers take either width: 16 bytes (four pixels), or 32 (eight), which a row function built
// for AVX2 keeps in one register. They take vectors by reference and always inline, so a 32-byte
// vector never crosses a call between code built for different targets.
#pragma once
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Block helpers must inline into their row loops, or every block pays for a call and its
// vectors' trip through memory.
#define TP_PIXEL_INLINE inline __attribute__((always_inline))

// Returning a 32-byte vector is never a real call here (see above): the ABI note is moot.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace engine::pixel {

constexpr int kBlockPixels = 4;

using U16x8 = uint16_t __attribute__((vector_size(16)));
using I16x8 = int16_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U16x16 = uint16_t __attribute__((vector_size(32)));
using I16x16 = int16_t __attribute__((vector_size(32)));
using U32x8 = uint32_t __attribute__((vector_size(32)));

// The views of one block width.
template <int kBytes>
struct Block;
template <>
struct Block<16> {
  using U16 = U16x8;
  using I16 = I16x8;
  using U32 = U32x4;
};
template <>
struct Block<32> {
  using U16 = U16x16;
  using I16 = I16x16;
  using U32 = U32x8;
};
template <class V>
using U16Of = typename Block<sizeof(V)>::U16;
template <class V>
using U32Of = typename Block<sizeof(V)>::U32;

template <class V = U32x4>
TP_PIXEL_INLINE V LoadBlock(const uint8_t* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V>
TP_PIXEL_INLINE void StoreBlock(uint8_t* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}

template <class V = U32x4>
TP_PIXEL_INLINE V Splat32(uint32_t x) {
  return V{} + x;
}
template <class V = U16x8>
TP_PIXEL_INLINE V Splat16(uint32_t x) {
  return V{} + static_cast<uint16_t>(x);
}
// A pair per pixel: `lo` in the red/blue or green lane, `hi` in the blue or alpha lane.
template <class V = U16x8>
TP_PIXEL_INLINE V SplatPair(uint32_t lo, uint32_t hi) {
  return reinterpret_cast<V>(Splat32<U32Of<V>>(lo | hi << 16));
}

template <class V>
TP_PIXEL_INLINE U16Of<V> As16(const V& v) {
  return reinterpret_cast<U16Of<V>>(v);
}
template <class V>
TP_PIXEL_INLINE U32Of<V> As32(const V& v) {
  return reinterpret_cast<U32Of<V>>(v);
}

// Lane masks are all ones or all zeros.
template <class V>
TP_PIXEL_INLINE V Select(const V& mask, const V& a, const V& b) {
  return (mask & a) | (~mask & b);
}
// Values below 2^15 compare alike signed, which every target does in one instruction.
template <class V>
TP_PIXEL_INLINE V Greater(const V& a, const V& b) {
  using I16 = typename Block<sizeof(V)>::I16;
  return reinterpret_cast<V>(reinterpret_cast<I16>(a) > reinterpret_cast<I16>(b));
}
template <class V>
TP_PIXEL_INLINE V NonZero(const V& a) {
  return reinterpret_cast<V>(a != 0);
}
template <class V>
TP_PIXEL_INLINE V IsZero(const V& a) {
  return reinterpret_cast<V>(a == 0);
}
// Lanes read as signed, held to 0..255: a max and a min, given vector bounds so GCC sees them.
template <class V>
TP_PIXEL_INLINE V ClampByte(const V& a) {
  using I16 = typename Block<sizeof(V)>::I16;
  const I16 s = reinterpret_cast<I16>(a), lo = {}, hi = lo + 255, up = s > lo ? s : lo;
  return reinterpret_cast<V>(up < hi ? up : hi);
}

// The high half of each lane's 32-bit product. GCC doesn't find the one instruction SSE2 has for
// it in the widened form, so it is asked for by name there.
TP_PIXEL_INLINE U16x8 MulHigh(const U16x8& a, const U16x8& b) {
#if defined(__SSE2__)
  return reinterpret_cast<U16x8>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
#else
  using U32x8 = uint32_t __attribute__((vector_size(32)));
  return __builtin_convertvector(__builtin_convertvector(a, U32x8) * __builtin_convertvector(b, U32x8) >> 16, U16x8);
#endif
}
// round(x / 255) for x + 128 given, x at most 255 * 255: (y + (y >> 8)) >> 8 is y * 257 >> 16.
// Four-pixel blocks take the one multiply; eight-pixel ones the shifts and add, which are as
// cheap with three operands and need no intrinsic of the wider target. Lets a caller fold the 128
// into a constant it adds anyway.
template <class V>
TP_PIXEL_INLINE V Div255Biased(const V& y) {
  if constexpr (sizeof(V) == 16) return MulHigh(y, V{} + 257);
  else return (y + (y >> 8)) >> 8;
}
// Div255 lane-wise, for lanes at most 255 * 255.
template <class V>
TP_PIXEL_INLINE V Div255(const V& x) {
  return Div255Biased<V>(x + 128);
}
// Lerp255 lane-wise: a + (b - a) w / 255, rounded. a (255 - w) + b w is a 255 + (b - a) w, and
// lanes wrap mod 2^16 while the sum itself stays under it, so the short form is exact.
template <class V>
TP_PIXEL_INLINE V Lerp255(const V& a, const V& b, const V& w) {
  return Div255Biased<V>(a * 255 + 128 + (b - a) * w);
}
// The same from a fixed `a`, with `aBiased` = a * 255 + 128 made once per call.
template <class V>
TP_PIXEL_INLINE V Lerp255From(const V& aBiased, const V& a, const V& b, const V& w) {
  return Div255Biased<V>(aBiased + (b - a) * w);
}

// A pixel's byte spread to both 16-bit lanes of that pixel.
template <class V>
TP_PIXEL_INLINE U16Of<V> SpreadAlpha(const V& p) {
  const V a = p >> 24;
  return As16(a | a << 16);
}
template <class V>
TP_PIXEL_INLINE U16Of<V> SpreadGreen(const V& p) {
  const V g = (p >> 8) & 255;
  return As16(g | g << 16);
}

}  // namespace engine::pixel

#pragma GCC diagnostic pop
