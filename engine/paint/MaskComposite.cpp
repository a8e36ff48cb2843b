#include "engine/paint/MaskComposite.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/PixelMath.h"

namespace engine {

namespace {

using pixel::Div255;
using pixel::Lerp255;

struct Consts {
  uint32_t k;               // camera colour as an RGBA32 word
  uint32_t kr, kg, kb;      // and its channels
  uint32_t dr, dg, db, da;  // default colour
  uint32_t fa, fc;          // force alpha and clamp as bytes
  uint32_t fr, fg, fb, fs;  // fill colour and its strength (fill alpha x clamp)
};

// A soft stroke rim was blended over the camera colour: as the fill comes in, the fill takes that
// share of it (t, the rim's clear share times the fill strength), so rims don't stay pale lines.
inline uint32_t Refill(uint32_t p, uint32_t k, uint32_t f, uint32_t t) {
  const uint32_t v = p + Div255(f * t), cut = Div255(k * t);
  return v > cut ? std::min<uint32_t>(v - cut, 255) : 0;
}

inline uint32_t Load(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// kFill: the fill is coming in. Without it the rows stay as lean as before there was a fill.
template <CompositeMode kMode, bool kFill>
void CompositeRow(const uint8_t* src, const uint8_t* msk, uint8_t* out, int count, const Consts& c) {
  for (int i = 0; i < count; ++i, src += kBytesPerPixel, msk += kBytesPerPixel, out += kBytesPerPixel) {
    const uint32_t p = Load(src), m = Load(msk);
    uint32_t pr = p & 255, pg = (p >> 8) & 255, pb = (p >> 16) & 255;
    const uint32_t pa = p >> 24;
    const uint32_t mr = m & 255, mg = (m >> 8) & 255, mb = (m >> 16) & 255, ma = m >> 24;
    constexpr bool kGreen = kMode == CompositeMode::AlphaToTexture || kMode == CompositeMode::TextureToAlpha;
    const bool painted = kGreen || p != c.k;
    uint32_t w = kGreen ? 255 - pg : (painted ? pa : 0);
    if (w != 0) w += Div255((255 - w) * c.fc);
    if (kFill && painted && pa != 255) {
      const uint32_t t = Div255((255 - pa) * c.fs);
      pr = Refill(pr, c.kr, c.fr, t), pg = Refill(pg, c.kg, c.fg, t), pb = Refill(pb, c.kb, c.fb, t);
    }
    uint32_t r, g, b, a;
    if constexpr (kMode == CompositeMode::None) {
      r = pr, g = pg, b = pb, a = pa;
    } else if constexpr (kMode == CompositeMode::OnlyColor) {
      if (painted) r = pr, g = pg, b = pb, a = w;
      else if (!kFill) r = c.dr, g = c.dg, b = c.db, a = c.da;
      else
        r = Lerp255(c.dr, c.fr, c.fs), g = Lerp255(c.dg, c.fg, c.fs), b = Lerp255(c.db, c.fb, c.fs),
        a = Lerp255(c.da, 255, c.fs);
    } else if constexpr (kMode == CompositeMode::OnlyTexture || kMode == CompositeMode::AlphaToTexture) {
      r = Lerp255(c.dr, mr, w), g = Lerp255(c.dg, mg, w), b = Lerp255(c.db, mb, w), a = Lerp255(c.da, 255, w);
    } else if constexpr (kMode == CompositeMode::TextureToAlpha) {
      r = Lerp255(mr, c.dr, w), g = Lerp255(mg, c.dg, w), b = Lerp255(mb, c.db, w), a = Lerp255(255, c.da, w);
    } else if constexpr (kMode == CompositeMode::TextureToTexture) {
      r = Lerp255(mr, pr, w), g = Lerp255(mg, pg, w), b = Lerp255(mb, pb, w), a = 255;
    } else {  // ColorAndTexture
      if (painted) r = Div255(pr * mr), g = Div255(pg * mg), b = Div255(pb * mb), a = w;
      else if (!kFill) r = c.dr, g = c.dg, b = c.db, a = c.da;
      else
        r = Lerp255(c.dr, Div255(c.fr * mr), c.fs), g = Lerp255(c.dg, Div255(c.fg * mg), c.fs),
        b = Lerp255(c.db, Div255(c.fb * mb), c.fs), a = Lerp255(c.da, 255, c.fs);
    }
    a = Div255(Div255(a * ma) * c.fa);
    const uint32_t o = r | g << 8 | b << 16 | a << 24;
    std::memcpy(out, &o, 4);
  }
}

template <CompositeMode kMode>
void CompositeRect(const PixelBuffer& painted, const PixelBuffer& mask, uint8_t* out, size_t outStride, const Consts& c,
                   IntRect r) {
  const size_t off = static_cast<size_t>(r.x) * kBytesPerPixel;
  constexpr bool kFills = kMode == CompositeMode::OnlyColor || kMode == CompositeMode::ColorAndTexture;
  for (int y = r.y; y < r.yMax(); ++y) {
    uint8_t* row = out + static_cast<size_t>(y) * outStride + off;
    if (kFills && c.fs != 0) CompositeRow<kMode, kFills>(painted.row(y) + off, mask.row(y) + off, row, r.width, c);
    else CompositeRow<kMode, false>(painted.row(y) + off, mask.row(y) + off, row, r.width, c);
  }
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
  const Consts c{PackPixel(params.cameraColor, PixelFormat::RGBA32),
                 params.cameraColor.r,
                 params.cameraColor.g,
                 params.cameraColor.b,
                 params.defaultColor.r,
                 params.defaultColor.g,
                 params.defaultColor.b,
                 params.defaultColor.a,
                 ToByte(params.forceAlpha),
                 ToByte(params.forceClamp),
                 params.fillColor.r,
                 params.fillColor.g,
                 params.fillColor.b,
                 Div255(uint32_t{params.fillColor.a} * ToByte(params.forceClamp))};
  switch (mode) {
    case CompositeMode::None: CompositeRect<CompositeMode::None>(painted, mask, out, outStride, c, rect); break;
    case CompositeMode::OnlyColor:
      CompositeRect<CompositeMode::OnlyColor>(painted, mask, out, outStride, c, rect);
      break;
    case CompositeMode::OnlyTexture:
      CompositeRect<CompositeMode::OnlyTexture>(painted, mask, out, outStride, c, rect);
      break;
    case CompositeMode::AlphaToTexture:
      CompositeRect<CompositeMode::AlphaToTexture>(painted, mask, out, outStride, c, rect);
      break;
    case CompositeMode::TextureToAlpha:
      CompositeRect<CompositeMode::TextureToAlpha>(painted, mask, out, outStride, c, rect);
      break;
    case CompositeMode::TextureToTexture:
      CompositeRect<CompositeMode::TextureToTexture>(painted, mask, out, outStride, c, rect);
      break;
    case CompositeMode::ColorAndTexture:
      CompositeRect<CompositeMode::ColorAndTexture>(painted, mask, out, outStride, c, rect);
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
