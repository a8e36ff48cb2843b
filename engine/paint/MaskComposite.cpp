#include "engine/paint/MaskComposite.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/PixelMath.h"
#include "engine/paint/PixelVector.h"

namespace engine {

namespace {

using namespace pixel;

// Everything a row needs, spread over a block's lanes once per call.
struct Consts {
  U32x4 k;           // camera colour: an unpainted texel holds exactly this word
  U32x4 d;           // default colour
  U16x8 dRB, dGA;    // default colour in lane pairs
  U16x8 dRBb, dGAb;  // the same times 255 plus 128: a lerp's fixed end, ready to add
  U16x8 uRB, uGA;    // what an unpainted texel shows in the colour modes: default -> fill
  U16x8 uRBb, uGAb;  // the default's share of that (times 255 - fill strength, plus 128)
  U16x8 kRB, kGA;    // camera colour
  U16x8 fRB, fGA;    // fill colour
  U16x8 fc, fs, fa;  // clamp, fill strength (fill alpha x clamp), force alpha
  U16x8 faGA;        // (255, force alpha): the second alpha factor, colour lanes kept
  U16x8 alphaLanes;  // all ones in the alpha lanes of the green/alpha pairs
  U16x8 alpha255;    // 255 in those lanes, 0 in the green ones
  U16x8 green255;    // 255 in the green lanes, 0 in the alpha ones
};

// A soft stroke rim was blended over the camera colour: as the fill comes in, the fill takes that
// share of it (t, the rim's clear share times the fill strength), so rims don't stay pale lines.
TP_PIXEL_INLINE U16x8 Refill(U16x8 p, U16x8 k, U16x8 f, U16x8 t) {
  const U16x8 v = p + Div255(f * t), cut = Div255(k * t), diff = v - cut;
  return ((diff | Greater(diff, Splat16(255))) & 255) & Greater(v, cut);
}

// The alpha multiplied by the mask's alpha, and by the force alpha where it is short of 1.
template <bool kForceAlpha>
TP_PIXEL_INLINE U32x4 ApplyMaskAlpha(U32x4 out, U32x4 m, const Consts& c) {
  U16x8 a = Div255(As16(out >> 24) * As16(m >> 24));
  if constexpr (kForceAlpha) a = Div255(a * c.fa);
  return (out & 0x00FFFFFFu) | As32(a) << 24;
}
template <bool kForceAlpha>
TP_PIXEL_INLINE U16x8 ApplyMaskAlpha(U16x8 ga, U16x8 mga, const Consts& c) {
  ga = Div255(ga * (mga | c.green255));
  if constexpr (kForceAlpha) ga = Div255(ga * c.faGA);
  return ga;
}

// One block of four texels, branch-free. kFill: the fill is coming in; kClamp: strokes are being
// made solid; kForceAlpha: the force alpha is short of 1. Each left out costs nothing.
template <CompositeMode kMode, bool kFill, bool kClamp, bool kForceAlpha>
TP_PIXEL_INLINE void CompositeBlock(const uint8_t* src, const uint8_t* msk, uint8_t* out, const Consts& c) {
  const U32x4 p = LoadBlock(src), m = LoadBlock(msk);
  constexpr bool kGreen = kMode == CompositeMode::AlphaToTexture || kMode == CompositeMode::TextureToAlpha;
  // All ones where the texel is unpainted; the tests below take its complement for free (and-not).
  const U32x4 blankPx = kGreen ? U32x4{} : reinterpret_cast<U32x4>(p == c.k);
  const U16x8 blank = As16(blankPx);
  if constexpr (kMode == CompositeMode::None) {
    StoreBlock(out, ApplyMaskAlpha<kForceAlpha>(p, m, c));
    return;
  } else if constexpr (kMode == CompositeMode::OnlyColor && !kFill && !kClamp) {
    // Painted texels show as they are, the rest the default colour.
    StoreBlock(out, ApplyMaskAlpha<kForceAlpha>(Select(blankPx, c.d, p), m, c));
    return;
  } else {
    const U16x8 pv = As16(p), mv = As16(m);
    U16x8 prb = pv & 255, pga = pv >> 8;
    const U16x8 mrb = mv & 255, mga = mv >> 8;
    U16x8 w = kGreen ? 255 - SpreadGreen(p) : (SpreadAlpha(p) & ~blank);
    if constexpr (kClamp) w += Div255((255 - w) * c.fc) & NonZero(w);
    if constexpr (kFill) {
      // An opaque texel has no clear share: t is 0 there and the refill gives it back unchanged.
      const U16x8 t = Div255((255 - SpreadAlpha(p)) * c.fs);
      prb = Refill(prb, c.kRB, c.fRB, t);
      pga = Refill(pga, c.kGA, c.fGA, t);
    }
    U16x8 orb, oga;
    if constexpr (kMode == CompositeMode::OnlyColor) {
      orb = Select(blank, c.uRB, prb);
      oga = Select(blank, c.uGA, Select(c.alphaLanes, w, pga));
    } else if constexpr (kMode == CompositeMode::OnlyTexture || kMode == CompositeMode::AlphaToTexture ||
                         kMode == CompositeMode::TextureToAlpha) {
      // Wiping the picture away is revealing it by the other share: the lerp's sum is the same.
      if constexpr (kMode == CompositeMode::TextureToAlpha) w = 255 - w;
      orb = Lerp255From(c.dRBb, c.dRB, mrb, w);
      oga = Lerp255From(c.dGAb, c.dGA, mga | c.alpha255, w);
    } else if constexpr (kMode == CompositeMode::TextureToTexture) {
      // Opaque before the mask, so the mask's alpha is the alpha.
      orb = Lerp255(mrb, prb, w);
      oga = Select(c.alphaLanes, mga, Lerp255(mga, pga, w));
      if constexpr (kForceAlpha) oga = Div255(oga * c.faGA);
      StoreBlock(out, As32(orb | oga << 8));
      return;
    } else {  // ColorAndTexture
      U16x8 urb = c.dRB, uga = c.dGA;
      if constexpr (kFill) {
        urb = Div255Biased(c.uRBb + Div255(c.fRB * mrb) * c.fs);
        uga = Div255Biased(c.uGAb + (Div255(c.fGA * mga) | c.alpha255) * c.fs);
      }
      orb = Select(blank, urb, Div255(prb * mrb));
      // Painted, the alpha lane is w: p.a x 255 / 255 unclamped, so only the clamp needs a select.
      U16x8 shaded = Div255(pga * (mga | c.alpha255));
      if constexpr (kClamp) shaded = Select(c.alphaLanes, w, shaded);
      oga = Select(blank, uga, shaded);
    }
    oga = ApplyMaskAlpha<kForceAlpha>(oga, mga, c);
    StoreBlock(out, As32(orb | oga << 8));
  }
}

template <CompositeMode kMode, bool kFill, bool kClamp, bool kForceAlpha>
void CompositeRow(const uint8_t* src, const uint8_t* msk, uint8_t* out, int count, const Consts& c) {
  constexpr int kBlockBytes = kBlockPixels * kBytesPerPixel;
  int i = 0;
  for (; i + kBlockPixels <= count; i += kBlockPixels)
    CompositeBlock<kMode, kFill, kClamp, kForceAlpha>(src + i * kBytesPerPixel, msk + i * kBytesPerPixel,
                                                      out + i * kBytesPerPixel, c);
  if (i == count) return;
  // The last few texels go through the same block on a copy, so there is one formula only.
  uint8_t s[kBlockBytes] = {}, m[kBlockBytes] = {}, o[kBlockBytes];
  const size_t rest = static_cast<size_t>(count - i) * kBytesPerPixel;
  std::memcpy(s, src + i * kBytesPerPixel, rest);
  std::memcpy(m, msk + i * kBytesPerPixel, rest);
  CompositeBlock<kMode, kFill, kClamp, kForceAlpha>(s, m, o, c);
  std::memcpy(out + i * kBytesPerPixel, o, rest);
}

template <CompositeMode kMode, bool kFill, bool kClamp, bool kForceAlpha>
void CompositeRect(const PixelBuffer& painted, const PixelBuffer& mask, uint8_t* out, size_t outStride, const Consts& c,
                   IntRect r) {
  const size_t off = static_cast<size_t>(r.x) * kBytesPerPixel;
  for (int y = r.y; y < r.yMax(); ++y)
    CompositeRow<kMode, kFill, kClamp, kForceAlpha>(painted.row(y) + off, mask.row(y) + off,
                                                    out + static_cast<size_t>(y) * outStride + off, r.width, c);
}

// Picks the row variant once per call; the fill only exists in the modes that colour gaps.
template <CompositeMode kMode>
void CompositeRect(const PixelBuffer& painted, const PixelBuffer& mask, uint8_t* out, size_t outStride, const Consts& c,
                   IntRect r, bool fill, bool clamp, bool forceAlpha) {
  constexpr bool kFills = kMode == CompositeMode::OnlyColor || kMode == CompositeMode::ColorAndTexture;
  constexpr bool kClamps = kMode != CompositeMode::None;
  auto run = [&]<bool kFill, bool kClamp>() {
    if (forceAlpha) CompositeRect<kMode, kFill, kClamp, true>(painted, mask, out, outStride, c, r);
    else CompositeRect<kMode, kFill, kClamp, false>(painted, mask, out, outStride, c, r);
  };
  if (kFills && fill) run.template operator()<kFills, kClamps>();
  else if (kClamps && clamp) run.template operator()<false, kClamps>();
  else run.template operator()<false, false>();
}

}  // namespace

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
  const Color32 k = params.cameraColor, d = params.defaultColor, f = params.fillColor;
  const uint32_t fc = ToByte(params.forceClamp), fa = ToByte(params.forceAlpha), fs = Div255(uint32_t{f.a} * fc);
  Consts c;
  c.k = Splat32(PackPixel(k, PixelFormat::RGBA32));
  c.d = Splat32(PackPixel(d, PixelFormat::RGBA32));
  c.dRB = SplatPair(d.r, d.b);
  c.dGA = SplatPair(d.g, d.a);
  c.dRBb = c.dRB * 255 + 128;
  c.dGAb = c.dGA * 255 + 128;
  c.uRBb = c.dRB * static_cast<uint16_t>(255 - fs) + 128;
  c.uGAb = c.dGA * static_cast<uint16_t>(255 - fs) + 128;
  c.uRB = SplatPair(pixel::Lerp255(d.r, f.r, fs), pixel::Lerp255(d.b, f.b, fs));
  c.uGA = SplatPair(pixel::Lerp255(d.g, f.g, fs), pixel::Lerp255(d.a, 255, fs));
  c.kRB = SplatPair(k.r, k.b);
  c.kGA = SplatPair(k.g, k.a);
  c.fRB = SplatPair(f.r, f.b);
  c.fGA = SplatPair(f.g, 255);
  c.fc = Splat16(fc);
  c.fs = Splat16(fs);
  c.fa = Splat16(fa);
  c.faGA = SplatPair(255, fa);
  c.alphaLanes = SplatPair(0, 0xFFFF);
  c.alpha255 = SplatPair(0, 255);
  c.green255 = SplatPair(255, 0);
  const bool fill = fs != 0, clamp = fc != 0, forceAlpha = fa != 255;
  switch (mode) {
    case CompositeMode::None:
      CompositeRect<CompositeMode::None>(painted, mask, out, outStride, c, rect, fill, clamp, forceAlpha);
      break;
    case CompositeMode::OnlyColor:
      CompositeRect<CompositeMode::OnlyColor>(painted, mask, out, outStride, c, rect, fill, clamp, forceAlpha);
      break;
    case CompositeMode::OnlyTexture:
      CompositeRect<CompositeMode::OnlyTexture>(painted, mask, out, outStride, c, rect, fill, clamp, forceAlpha);
      break;
    case CompositeMode::AlphaToTexture:
      CompositeRect<CompositeMode::AlphaToTexture>(painted, mask, out, outStride, c, rect, fill, clamp, forceAlpha);
      break;
    case CompositeMode::TextureToAlpha:
      CompositeRect<CompositeMode::TextureToAlpha>(painted, mask, out, outStride, c, rect, fill, clamp, forceAlpha);
      break;
    case CompositeMode::TextureToTexture:
      CompositeRect<CompositeMode::TextureToTexture>(painted, mask, out, outStride, c, rect, fill, clamp, forceAlpha);
      break;
    case CompositeMode::ColorAndTexture:
      CompositeRect<CompositeMode::ColorAndTexture>(painted, mask, out, outStride, c, rect, fill, clamp, forceAlpha);
      break;
  }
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
