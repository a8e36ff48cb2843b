#include "engine/paint/MaskComposite.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/PixelMath.h"
#include "engine/paint/PixelVector.h"

// On x86 the rows are built twice, the second time for AVX2, and the CPU picks at run time.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TP_COMPOSITE_AVX2 1
#else
#define TP_COMPOSITE_AVX2 0
#endif

// 32-byte vectors only pass between always-inlined helpers, never across a real call, so the ABI
// note for them does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace engine {

namespace {

using namespace pixel;

// Everything a row needs, spread over a block's lanes once per call; W is the block's bytes.
template <int W>
struct Consts {
  using V16 = typename Block<W>::U16;
  using V32 = typename Block<W>::U32;
  V32 k;           // camera colour: an unpainted texel holds exactly this word
  V32 d;           // default colour
  V16 dRB, dGA;    // default colour in lane pairs
  V16 dRBb, dGAb;  // the same times 255 plus 128: a lerp's fixed end, ready to add
  V16 uRB, uGA;    // what an unpainted texel shows in the colour modes: default -> fill
  V16 uRBb, uGAb;  // the default's share of that (times 255 - fill strength, plus 128)
  V16 kRB, kGA;    // camera colour
  V16 fRB, fGA;    // fill colour
  V16 fc, fs, fa;  // clamp, fill strength (fill alpha x clamp), force alpha
  V16 faGA;        // (255, force alpha): the second alpha factor, colour lanes kept
  V16 alphaLanes;  // all ones in the alpha lanes of the green/alpha pairs
  V16 alpha255;    // 255 in those lanes, 0 in the green ones
  V16 green255;    // 255 in the green lanes, 0 in the alpha ones

  Consts(const CompositeParams& params, uint32_t fc8, uint32_t fs8, uint32_t fa8) {
    const Color32 kc = params.cameraColor, dc = params.defaultColor, f = params.fillColor;
    k = Splat32<V32>(PackPixel(kc, PixelFormat::RGBA32));
    d = Splat32<V32>(PackPixel(dc, PixelFormat::RGBA32));
    dRB = SplatPair<V16>(dc.r, dc.b);
    dGA = SplatPair<V16>(dc.g, dc.a);
    dRBb = dRB * 255 + 128;
    dGAb = dGA * 255 + 128;
    uRBb = dRB * static_cast<uint16_t>(255 - fs8) + 128;
    uGAb = dGA * static_cast<uint16_t>(255 - fs8) + 128;
    uRB = SplatPair<V16>(pixel::Lerp255(dc.r, f.r, fs8), pixel::Lerp255(dc.b, f.b, fs8));
    uGA = SplatPair<V16>(pixel::Lerp255(dc.g, f.g, fs8), pixel::Lerp255(dc.a, 255, fs8));
    kRB = SplatPair<V16>(kc.r, kc.b);
    kGA = SplatPair<V16>(kc.g, kc.a);
    fRB = SplatPair<V16>(f.r, f.b);
    fGA = SplatPair<V16>(f.g, 255);
    fc = Splat16<V16>(fc8);
    fs = Splat16<V16>(fs8);
    fa = Splat16<V16>(fa8);
    faGA = SplatPair<V16>(255, fa8);
    alphaLanes = SplatPair<V16>(0, 0xFFFF);
    alpha255 = SplatPair<V16>(0, 255);
    green255 = SplatPair<V16>(255, 0);
  }
};

// A soft stroke rim was blended over the camera colour: as the fill comes in, the fill takes that
// share of it (t, the rim's clear share times the fill strength), so rims don't stay pale lines.
template <class V16>
TP_PIXEL_INLINE V16 Refill(const V16& p, const V16& k, const V16& f, const V16& t) {
  return ClampByte<V16>(p + Div255<V16>(f * t) - Div255<V16>(k * t));
}

// The alpha multiplied by the mask's alpha, and by the force alpha where it is short of 1.
template <bool kForceAlpha, int W>
TP_PIXEL_INLINE typename Block<W>::U32 ApplyMaskAlpha32(const typename Block<W>::U32& out,
                                                        const typename Block<W>::U32& m, const Consts<W>& c) {
  using V16 = typename Block<W>::U16;
  V16 a = Div255<V16>(As16(out >> 24) * As16(m >> 24));
  if constexpr (kForceAlpha) a = Div255<V16>(a * c.fa);
  return (out & 0x00FFFFFFu) | As32(a) << 24;
}
template <bool kForceAlpha, int W>
TP_PIXEL_INLINE typename Block<W>::U16 ApplyMaskAlpha16(const typename Block<W>::U16& in,
                                                        const typename Block<W>::U16& mga, const Consts<W>& c) {
  using V16 = typename Block<W>::U16;
  V16 ga = Div255<V16>(in * (mga | c.green255));
  if constexpr (kForceAlpha) ga = Div255<V16>(ga * c.faGA);
  return ga;
}

// One block of W / 4 texels, branch-free. kFill: the fill is coming in; kClamp: strokes are being
// made solid; kForceAlpha: the force alpha is short of 1. Each left out costs nothing.
template <int W, CompositeMode kMode, bool kFill, bool kClamp, bool kForceAlpha>
TP_PIXEL_INLINE void CompositeBlock(const uint8_t* src, const uint8_t* msk, uint8_t* out, const Consts<W>& c) {
  using V16 = typename Block<W>::U16;
  using V32 = typename Block<W>::U32;
  const V32 p = LoadBlock<V32>(src), m = LoadBlock<V32>(msk);
  constexpr bool kGreen = kMode == CompositeMode::AlphaToTexture || kMode == CompositeMode::TextureToAlpha;
  // All ones where the texel is unpainted; the tests below take its complement for free (and-not).
  const V32 blankPx = kGreen ? V32{} : reinterpret_cast<V32>(p == c.k);
  const V16 blank = As16(blankPx);
  if constexpr (kMode == CompositeMode::None) {
    StoreBlock(out, ApplyMaskAlpha32<kForceAlpha, W>(p, m, c));
    return;
  } else if constexpr (kMode == CompositeMode::OnlyColor && !kFill && !kClamp) {
    // Painted texels show as they are, the rest the default colour.
    StoreBlock(out, ApplyMaskAlpha32<kForceAlpha, W>(Select(blankPx, c.d, p), m, c));
    return;
  } else {
    const V16 pv = As16(p), mv = As16(m);
    V16 prb = pv & 255, pga = pv >> 8;
    const V16 mrb = mv & 255, mga = mv >> 8;
    V16 w = kGreen ? 255 - SpreadGreen(p) : (SpreadAlpha(p) & ~blank);
    if constexpr (kClamp) w += Div255<V16>((255 - w) * c.fc) & ~IsZero(w);
    if constexpr (kFill) {
      // An opaque texel has no clear share: t is 0 there and the refill gives it back unchanged.
      const V16 t = Div255<V16>((255 - SpreadAlpha(p)) * c.fs);
      prb = Refill(prb, c.kRB, c.fRB, t);
      pga = Refill(pga, c.kGA, c.fGA, t);
    }
    V16 orb, oga;
    if constexpr (kMode == CompositeMode::OnlyColor) {
      orb = Select(blank, c.uRB, prb);
      oga = Select<V16>(blank, c.uGA, Select(c.alphaLanes, w, pga));
    } else if constexpr (kMode == CompositeMode::OnlyTexture || kMode == CompositeMode::AlphaToTexture ||
                         kMode == CompositeMode::TextureToAlpha) {
      // Wiping the picture away is revealing it by the other share: the lerp's sum is the same.
      if constexpr (kMode == CompositeMode::TextureToAlpha) w = 255 - w;
      orb = Lerp255From<V16>(c.dRBb, c.dRB, mrb, w);
      oga = Lerp255From<V16>(c.dGAb, c.dGA, mga | c.alpha255, w);
    } else if constexpr (kMode == CompositeMode::TextureToTexture) {
      // Opaque before the mask, so the mask's alpha is the alpha.
      orb = Lerp255(mrb, prb, w);
      oga = Select<V16>(c.alphaLanes, mga, Lerp255(mga, pga, w));
      if constexpr (kForceAlpha) oga = Div255<V16>(oga * c.faGA);
      StoreBlock(out, As32<V16>(orb | oga << 8));
      return;
    } else {  // ColorAndTexture
      V16 urb = c.dRB, uga = c.dGA;
      if constexpr (kFill) {
        urb = Div255Biased<V16>(c.uRBb + Div255<V16>(c.fRB * mrb) * c.fs);
        uga = Div255Biased<V16>(c.uGAb + (Div255<V16>(c.fGA * mga) | c.alpha255) * c.fs);
      }
      orb = Select<V16>(blank, urb, Div255<V16>(prb * mrb));
      // Painted, the alpha lane is w: p.a x 255 / 255 unclamped, so only the clamp needs a select.
      V16 shaded = Div255<V16>(pga * (mga | c.alpha255));
      if constexpr (kClamp) shaded = Select(c.alphaLanes, w, shaded);
      oga = Select(blank, uga, shaded);
    }
    oga = ApplyMaskAlpha16<kForceAlpha, W>(oga, mga, c);
    StoreBlock(out, As32<V16>(orb | oga << 8));
  }
}

template <int W, CompositeMode kMode, bool kFill, bool kClamp, bool kForceAlpha>
TP_PIXEL_INLINE void CompositeRow(const uint8_t* src, const uint8_t* msk, uint8_t* out, int count, const Consts<W>& c) {
  constexpr int kPixels = W / kBytesPerPixel;
  int i = 0;
  for (; i + kPixels <= count; i += kPixels)
    CompositeBlock<W, kMode, kFill, kClamp, kForceAlpha>(src + i * kBytesPerPixel, msk + i * kBytesPerPixel,
                                                         out + i * kBytesPerPixel, c);
  if (i == count) return;
  // The last few texels go through the same block on a copy, so there is one formula only.
  uint8_t s[W] = {}, m[W] = {}, o[W];
  const size_t rest = static_cast<size_t>(count - i) * kBytesPerPixel;
  std::memcpy(s, src + i * kBytesPerPixel, rest);
  std::memcpy(m, msk + i * kBytesPerPixel, rest);
  CompositeBlock<W, kMode, kFill, kClamp, kForceAlpha>(s, m, o, c);
  std::memcpy(out + i * kBytesPerPixel, o, rest);
}

// What one call composites, handed down to the rows.
struct Job {
  const PixelBuffer& painted;
  const PixelBuffer& mask;
  uint8_t* out;
  size_t outStride;
  IntRect r;
};

template <int W, CompositeMode kMode, bool kFill, bool kClamp, bool kForceAlpha>
TP_PIXEL_INLINE void CompositeRect(const Job& j, const Consts<W>& c) {
  const size_t off = static_cast<size_t>(j.r.x) * kBytesPerPixel;
  for (int y = j.r.y; y < j.r.yMax(); ++y)
    CompositeRow<W, kMode, kFill, kClamp, kForceAlpha>(
        j.painted.row(y) + off, j.mask.row(y) + off, j.out + static_cast<size_t>(y) * j.outStride + off, j.r.width, c);
}

template <int W, CompositeMode kMode, bool kFill, bool kClamp>
TP_PIXEL_INLINE void CompositeRect(const Job& j, const Consts<W>& c, bool forceAlpha) {
  if (forceAlpha) CompositeRect<W, kMode, kFill, kClamp, true>(j, c);
  else CompositeRect<W, kMode, kFill, kClamp, false>(j, c);
}

// Picks the row variant once per call; the fill only exists in the modes that colour gaps.
template <int W, CompositeMode kMode>
TP_PIXEL_INLINE void CompositeRect(const Job& j, const Consts<W>& c, bool fill, bool clamp, bool forceAlpha) {
  constexpr bool kFills = kMode == CompositeMode::OnlyColor || kMode == CompositeMode::ColorAndTexture;
  constexpr bool kClamps = kMode != CompositeMode::None;
  if (kFills && fill) CompositeRect<W, kMode, kFills, kClamps>(j, c, forceAlpha);
  else if (kClamps && clamp) CompositeRect<W, kMode, false, kClamps>(j, c, forceAlpha);
  else CompositeRect<W, kMode, false, false>(j, c, forceAlpha);
}

// Every mode's rows at one block width, all inlined here so that a build of this function for a
// wider target takes all of them along.
template <int W>
TP_PIXEL_INLINE void CompositeRows(const Job& j, CompositeMode mode, const CompositeParams& params, uint32_t fc,
                                   uint32_t fs, uint32_t fa) {
  const Consts<W> c(params, fc, fs, fa);
  const bool fill = fs != 0, clamp = fc != 0, forceAlpha = fa != 255;
  switch (mode) {
    case CompositeMode::None: CompositeRect<W, CompositeMode::None>(j, c, fill, clamp, forceAlpha); break;
    case CompositeMode::OnlyColor: CompositeRect<W, CompositeMode::OnlyColor>(j, c, fill, clamp, forceAlpha); break;
    case CompositeMode::OnlyTexture: CompositeRect<W, CompositeMode::OnlyTexture>(j, c, fill, clamp, forceAlpha); break;
    case CompositeMode::AlphaToTexture:
      CompositeRect<W, CompositeMode::AlphaToTexture>(j, c, fill, clamp, forceAlpha);
      break;
    case CompositeMode::TextureToAlpha:
      CompositeRect<W, CompositeMode::TextureToAlpha>(j, c, fill, clamp, forceAlpha);
      break;
    case CompositeMode::TextureToTexture:
      CompositeRect<W, CompositeMode::TextureToTexture>(j, c, fill, clamp, forceAlpha);
      break;
    case CompositeMode::ColorAndTexture:
      CompositeRect<W, CompositeMode::ColorAndTexture>(j, c, fill, clamp, forceAlpha);
      break;
  }
}

void CompositeRowsPortable(const Job& j, CompositeMode mode, const CompositeParams& params, uint32_t fc, uint32_t fs,
                           uint32_t fa) {
  CompositeRows<16>(j, mode, params, fc, fs, fa);
}

#if TP_COMPOSITE_AVX2
// The same rows eight texels a block in AVX2 registers, for CPUs that have them.
__attribute__((target("avx2"))) void CompositeRowsAvx2(const Job& j, CompositeMode mode, const CompositeParams& params,
                                                       uint32_t fc, uint32_t fs, uint32_t fa) {
  CompositeRows<32>(j, mode, params, fc, fs, fa);
}
#endif

CompositeRowKind& RowKind() {
  static CompositeRowKind kind = CompositeRowKind::Widest;
  return kind;
}

}  // namespace

CompositeRowKind SetCompositeRowKind(CompositeRowKind kind) {
  const CompositeRowKind before = RowKind();
  RowKind() = kind;
  return before;
}

bool IsKnownCompositeMode(int mode) { return (mode >= 0 && mode <= 5) || mode == 10; }

bool Composite(const PixelBuffer& painted, const PixelBuffer& mask, PixelBuffer& out, CompositeMode mode,
               const CompositeParams& params, IntRect rect) {
  if (!painted.SameSize(out) || out.format() != PixelFormat::RGBA32) {
    Log::Error("Composite: the output must be an RGBA image the size of the painted buffer; nothing composited");
    return false;
  }
  return Composite(painted, mask, out.data(), out.stride(), mode, params, rect);
}

bool Composite(const PixelBuffer& painted, const PixelBuffer& mask, uint8_t* out, size_t outStride, CompositeMode mode,
               const CompositeParams& params, IntRect rect) {
  if (painted.empty() || !painted.SameSize(mask) || painted.format() != PixelFormat::RGBA32 ||
      mask.format() != PixelFormat::RGBA32 || !out ||
      outStride < static_cast<size_t>(painted.width()) * kBytesPerPixel) {
    Log::Error("Composite: painted buffer, mask and output must be RGBA images of one size (painted " +
               std::to_string(painted.width()) + "x" + std::to_string(painted.height()) + ", mask " +
               std::to_string(mask.width()) + "x" + std::to_string(mask.height()) + "); nothing composited");
    return false;
  }
  if (!IsKnownCompositeMode(static_cast<int>(mode))) {
    Log::Error("Composite: unknown mode " + std::to_string(static_cast<int>(mode)) + "; composited as None");
    mode = CompositeMode::None;
  }
  rect = IntRect::Intersect(rect, painted.bounds());
  if (rect.empty()) return true;
  const uint32_t fc = ToByte(params.forceClamp), fa = ToByte(params.forceAlpha),
                 fs = Div255(uint32_t{params.fillColor.a} * fc);
  const Job job{painted, mask, out, outStride, rect};
#if TP_COMPOSITE_AVX2
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2 && RowKind() == CompositeRowKind::Widest) {
    CompositeRowsAvx2(job, mode, params, fc, fs, fa);
    return true;
  }
#endif
  CompositeRowsPortable(job, mode, params, fc, fs, fa);
  return true;
}

IntRect CompositeDirty(PaintSurface& surface, const PixelBuffer& mask, CompositeMode mode,
                       const CompositeParams& params) {
  IntRect r = surface.dirty();
  if (r.empty()) return {};
  if (!Composite(surface.painted(), mask, surface.composite(), mode, params, r)) return {};
  surface.TakeDirty();
  return r;
}

PixelBuffer ResampleNearest(const PixelBuffer& src, int width, int height) {
  if (src.empty()) {
    Log::Error("ResampleNearest: empty source; result is empty");
    return {};
  }
  PixelBuffer out(width, height, src.format());
  if (out.empty()) return out;
  if (out.SameSize(src)) return src;
  std::vector<int> cols(static_cast<size_t>(width));
  // Centre of texel x, (x + 0.5) / width, lands in source texel floor((2x + 1) * sw / (2 width)) < sw.
  for (int x = 0; x < width; ++x)
    cols[static_cast<size_t>(x)] = static_cast<int>((int64_t{2} * x + 1) * src.width() / (int64_t{2} * width));
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((int64_t{2} * y + 1) * src.height() / (int64_t{2} * height));
    const uint8_t* s = src.row(sy);
    uint8_t* d = out.row(y);
    for (int x = 0; x < width; ++x)
      std::memcpy(d + static_cast<size_t>(x) * kBytesPerPixel,
                  s + static_cast<size_t>(cols[static_cast<size_t>(x)]) * kBytesPerPixel, 4);
  }
  return out;
}

}  // namespace engine
