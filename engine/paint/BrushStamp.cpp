#include "engine/paint/BrushStamp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/PixelMath.h"
#include "engine/paint/PixelVector.h"

namespace engine {

namespace {

constexpr double kFixedOne = double(int64_t{1} << kStampFractionBits);
// Beyond this a step in sprite space overflows the fixed-point range over a largest texture row.
constexpr double kMaxFixed = double(int64_t{1} << 40);

void Rotate(const Quat& q, double vx, double vy, double vz, double& ox, double& oy, double& oz) {
  // v + 2w (u x v) + 2 u x (u x v), in double.
  double ux = q.x, uy = q.y, uz = q.z, w = q.w;
  double tx = 2 * (uy * vz - uz * vy), ty = 2 * (uz * vx - ux * vz), tz = 2 * (ux * vy - uy * vx);
  ox = vx + w * tx + (uy * tz - uz * ty);
  oy = vy + w * ty + (uz * tx - ux * tz);
  oz = vz + w * tz + (ux * ty - uy * tx);
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Narrows [lo, hi] to the x where 0 <= start + x * step < limit.
void ClipSpan(int64_t start, int64_t step, int64_t limit, int64_t& lo, int64_t& hi) {
  if (step > 0) {
    lo = std::max(lo, CeilDiv(-start, step));
    hi = std::min(hi, FloorDiv(limit - 1 - start, step));
  } else if (step < 0) {
    lo = std::max(lo, CeilDiv(start - limit + 1, -step));
    hi = std::min(hi, FloorDiv(start, -step));
  } else if (start < 0 || start >= limit) {
    hi = lo - 1;
  }
}

// Sprite coordinates within a span lie in [0, size << 16); shifted by half a texel less one
// sprite pixel they are positive and below 2^30, so 32-bit unsigned steps are exact there. The
// shifted coordinate's whole part is the padded pixel at the sample's bottom-left.
constexpr uint32_t kSampleBias = (1u << kStampFractionBits) - (1u << (kStampFractionBits - 1));

using namespace pixel;

// Four texels of a span: their coordinates, the blend over the target's four pixels. The blend
// is exact at every coverage, a clear texel keeping its bytes and a solid one taking the colour's,
// so no texel needs a branch.
struct StampBlock {
  U32x4 u, v;       // sample coordinates, as the scalar steps would have them
  U32x4 taps[4];    // coloured: bottom-left, bottom-right, top-left, top-right pixels
  U32x4 alphaTaps;  // white: the bytes bottom-left, bottom-right, top-left, top-right
};

TP_PIXEL_INLINE U16x8 Fraction(U32x4 coord) {
  const U32x4 f = (coord >> (kStampFractionBits - 8)) & 255;
  return As16(f | f << 16);
}
TP_PIXEL_INLINE U16x8 Lerp256(U16x8 a, U16x8 b, U16x8 f) { return (a * (256 - f) + b * f + 128) >> 8; }

// Source-over of four pixels at coverage ca (both lanes of each pixel), of a colour given in lane
// pairs whose alpha is 255: the alpha works out to ca + dst.a (1 - ca) exactly.
TP_PIXEL_INLINE U32x4 BlendOver(U32x4 dst, U16x8 crb, U16x8 cga, U16x8 ca) {
  const U16x8 d = As16(dst), ia = 255 - ca;
  const U16x8 rb = Div255(crb * ca + (d & 255) * ia), ga = Div255(cga * ca + (d >> 8) * ia);
  return As32(rb | ga << 8);
}

template <bool kAlphaOnly>
struct Sampler {
  const uint8_t* alpha;
  const uint32_t* rgba;
  size_t pw;
  U16x8 tintRB, tintGA, tintA;
  U16x8 greenLanes = SplatPair(0xFFFF, 0), alpha255 = SplatPair(0, 255);

  // Reads the four texels' taps. Each lane is built from registers: a lane written through
  // memory and read back as a vector would stall the load on every block.
  TP_PIXEL_INLINE void Gather(StampBlock& b, const uint32_t (&u)[kBlockPixels],
                              const uint32_t (&v)[kBlockPixels]) const {
    size_t at[kBlockPixels];
    for (int j = 0; j < kBlockPixels; ++j) at[j] = (v[j] >> kStampFractionBits) * pw + (u[j] >> kStampFractionBits);
    if constexpr (kAlphaOnly) {
      auto pair = [&](size_t i) {
        uint16_t lo, hi;
        std::memcpy(&lo, alpha + i, 2);
        std::memcpy(&hi, alpha + i + pw, 2);
        return lo | uint32_t{hi} << 16;
      };
      b.alphaTaps = U32x4{pair(at[0]), pair(at[1]), pair(at[2]), pair(at[3])};
    } else {
      const uint32_t* r = rgba;
      const size_t up = pw;
      b.taps[0] = U32x4{r[at[0]], r[at[1]], r[at[2]], r[at[3]]};
      b.taps[1] = U32x4{r[at[0] + 1], r[at[1] + 1], r[at[2] + 1], r[at[3] + 1]};
      b.taps[2] = U32x4{r[at[0] + up], r[at[1] + up], r[at[2] + up], r[at[3] + up]};
      b.taps[3] = U32x4{r[at[0] + up + 1], r[at[1] + up + 1], r[at[2] + up + 1], r[at[3] + up + 1]};
    }
  }

  // The four texels' colour and coverage, blended over `dst`.
  TP_PIXEL_INLINE U32x4 Blend(const StampBlock& b, U32x4 dst) const {
    const U16x8 fu = Fraction(b.u), fv = Fraction(b.v);
    if constexpr (kAlphaOnly) {
      // Lanes hold (bottom, top) per texel: across first, then down, the sample in both lanes.
      const U16x8 t = As16(b.alphaTaps);
      const U32x4 h = As32(Lerp256(t & 255, t >> 8, fu));
      const U32x4 bottom = h & 0xFFFF, top = h >> 16;
      const U16x8 sa = Lerp256(As16(bottom | bottom << 16), As16(top | top << 16), fv);
      return BlendOver(dst, tintRB, tintGA, Div255(sa * tintA));
    } else {
      const U16x8 p0 = As16(b.taps[0]), p1 = As16(b.taps[1]), p2 = As16(b.taps[2]), p3 = As16(b.taps[3]);
      const U16x8 srb = Lerp256(Lerp256(p0 & 255, p1 & 255, fu), Lerp256(p2 & 255, p3 & 255, fu), fv);
      const U16x8 sga = Lerp256(Lerp256(p0 >> 8, p1 >> 8, fu), Lerp256(p2 >> 8, p3 >> 8, fu), fv);
      const U32x4 a = As32(sga) >> 16;
      const U16x8 ca = Div255(As16(a | a << 16) * tintA);
      // Colour times tint; the alpha lane of the pair becomes 255, as BlendOver wants.
      const U16x8 crb = Div255(srb * tintRB), cga = (Div255(sga * tintGA) & greenLanes) | alpha255;
      return BlendOver(dst, crb, cga, ca);
    }
  }
};

template <bool kAlphaOnly>
void StampRow(uint8_t* dst, int count, int64_t u64, int64_t v64, int64_t du64, int64_t dv64, const Brush& brush,
              Color32 tint) {
  Sampler<kAlphaOnly> s;
  s.alpha = brush.paddedAlphaRow(0);
  s.rgba = brush.paddedRow(0);
  s.pw = static_cast<size_t>(brush.paddedWidth());
  s.tintRB = SplatPair(tint.r, tint.b);  // a white brush's colour is the tint, exactly
  s.tintGA = SplatPair(tint.g, 255);
  s.tintA = Splat16(tint.a);
  uint32_t u = static_cast<uint32_t>(u64) + kSampleBias, v = static_cast<uint32_t>(v64) + kSampleBias;
  const uint32_t du = static_cast<uint32_t>(du64), dv = static_cast<uint32_t>(dv64);
  const U32x4 steps{0, 1, 2, 3};
  StampBlock b{};
  uint32_t us[kBlockPixels], vs[kBlockPixels];
  int i = 0;
  for (; i + kBlockPixels <= count; i += kBlockPixels, u += kBlockPixels * du, v += kBlockPixels * dv) {
    for (int j = 0; j < kBlockPixels; ++j) us[j] = u + j * du, vs[j] = v + j * dv;
    s.Gather(b, us, vs);
    b.u = u + steps * du;
    b.v = v + steps * dv;
    uint8_t* d = dst + static_cast<size_t>(i) * kBytesPerPixel;
    StoreBlock(d, s.Blend(b, LoadBlock(d)));
  }
  if (i == count) return;
  // The last few texels on a copy; lanes past the span sample the first texel and are dropped.
  const int rest = count - i;
  for (int j = 0; j < kBlockPixels; ++j) us[j] = u + (j < rest ? j : 0) * du, vs[j] = v + (j < rest ? j : 0) * dv;
  s.Gather(b, us, vs);
  b.u = u + steps * du;
  b.v = v + steps * dv;
  uint8_t px[kBlockPixels * kBytesPerPixel] = {};
  uint8_t* d = dst + static_cast<size_t>(i) * kBytesPerPixel;
  std::memcpy(px, d, static_cast<size_t>(rest) * kBytesPerPixel);
  StoreBlock(px, s.Blend(b, LoadBlock(px)));
  std::memcpy(d, px, static_cast<size_t>(rest) * kBytesPerPixel);
}

}  // namespace

Affine2 SpriteToTexel(const Brush& brush, const BrushPose& pose, const QuadFit& fit) {
  if (brush.empty() || !fit.valid()) return Affine2{0, 0, 0, 0, 0, 0};
  const double ppu = brush.pixelsPerUnit();
  const double ox = brush.pivot().x * double(brush.width()), oy = brush.pivot().y * double(brush.height());
  Quat q = pose.rotation.Normalized();
  auto toTexel = [&](double s, double t, double& tx, double& ty) {
    double lx = (s - ox) / ppu * pose.scale.x, ly = (t - oy) / ppu * pose.scale.y;
    double wx, wy, wz;
    Rotate(q, lx, ly, 0, wx, wy, wz);
    fit.WorldToTexel(wx + pose.position.x, wy + pose.position.y, wz + pose.position.z, tx, ty);
  };
  Affine2 m;
  double x1, y1, x2, y2;
  toTexel(0, 0, m.tx, m.ty);
  toTexel(1, 0, x1, y1);
  toTexel(0, 1, x2, y2);
  m.a = x1 - m.tx;
  m.b = y1 - m.ty;
  m.c = x2 - m.tx;
  m.d = y2 - m.ty;
  return m;
}

StampMapping MakeStampMapping(const Brush& brush, const Affine2& spriteToTexel, IntRect clip) {
  StampMapping m;
  if (brush.empty() || clip.empty()) return m;
  double det = spriteToTexel.Determinant();
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return m;
  Affine2 inv = spriteToTexel.Inverse();
  double u0 = (inv.a * 0.5 + inv.c * 0.5 + inv.tx) * kFixedOne, v0 = (inv.b * 0.5 + inv.d * 0.5 + inv.ty) * kFixedOne;
  double f[6] = {u0, v0, inv.a * kFixedOne, inv.b * kFixedOne, inv.c * kFixedOne, inv.d * kFixedOne};
  for (double x : f)
    if (!std::isfinite(x) || std::fabs(x) > kMaxFixed) return m;
  m.u0 = std::llround(f[0]);
  m.v0 = std::llround(f[1]);
  m.dux = std::llround(f[2]);
  m.dvx = std::llround(f[3]);
  m.duy = std::llround(f[4]);
  m.dvy = std::llround(f[5]);
  m.spriteW = int64_t{brush.width()} << kStampFractionBits;
  m.spriteH = int64_t{brush.height()} << kStampFractionBits;

  // Bound of the sprite's rectangle in texels, one texel wider for rounding; spans are exact.
  double xs[4], ys[4];
  spriteToTexel.Apply(0, 0, xs[0], ys[0]);
  spriteToTexel.Apply(brush.width(), 0, xs[1], ys[1]);
  spriteToTexel.Apply(0, brush.height(), xs[2], ys[2]);
  spriteToTexel.Apply(brush.width(), brush.height(), xs[3], ys[3]);
  double x0 = std::min({xs[0], xs[1], xs[2], xs[3]}), x1 = std::max({xs[0], xs[1], xs[2], xs[3]});
  double y0 = std::min({ys[0], ys[1], ys[2], ys[3]}), y1 = std::max({ys[0], ys[1], ys[2], ys[3]});
  auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
  IntRect box{toInt(std::floor(x0)) - 1, toInt(std::floor(y0)) - 1, 0, 0};
  box.width = toInt(std::ceil(x1)) + 1 - box.x + 1;
  box.height = toInt(std::ceil(y1)) + 1 - box.y + 1;
  m.rows = IntRect::Intersect(box, clip);
  m.valid = !m.rows.empty();
  return m;
}

namespace {

// Per texel row, the part of the span where the brush's support outline (Brush::support) can
// give coverage: the bound a U + b V <= h of each direction, with U and V stepping along the row,
// is a bound on x. Worked in double and widened by a texel each way, it only ever keeps texels
// the exact test would; those outside have no coverage, so leaving them out changes no byte.
class SupportSpans {
 public:
  SupportSpans(const Brush& brush, const StampMapping& m) {
    // Steps far beyond a sprite per texel (a stamp smaller than a texel) are left to the exact
    // span; the doubles below stay well inside their exact range otherwise.
    constexpr int64_t kMaxStep = int64_t{1} << 31;
    active_ = std::abs(m.dux) < kMaxStep && std::abs(m.dvx) < kMaxStep && std::abs(m.duy) < kMaxStep &&
              std::abs(m.dvy) < kMaxStep;
    if (!active_) return;
    const int64_t u0 = m.u0 + kSampleBias, v0 = m.v0 + kSampleBias;
    for (size_t i = 0; i < kSupportDirections.size(); ++i) {
      const auto [a, b] = kSupportDirections[i];
      const int64_t step = a * m.dux + b * m.dvx;
      if (step == 0) continue;  // the row runs along this bound; the others still hold it
      Bound& d = step > 0 ? upper_[upperCount_++] : lower_[lowerCount_++];
      d.c = (int64_t{brush.support()[i]} << kStampFractionBits) - a * u0 - b * v0;
      d.dy = a * m.duy + b * m.dvy;
      d.inv = 1.0 / double(step);
    }
  }
  // Narrows [lo, hi] for row y.
  void Narrow(int y, int64_t& lo, int64_t& hi) const {
    if (!active_) return;
    double l = double(lo), h = double(hi);
    for (int i = 0; i < lowerCount_; ++i) l = std::max(l, lower_[i].At(y));
    for (int i = 0; i < upperCount_; ++i) h = std::min(h, upper_[i].At(y));
    lo = std::max(lo, static_cast<int64_t>(std::ceil(std::max(l, -1e12))) - 1);
    hi = std::min(hi, static_cast<int64_t>(std::floor(std::min(h, 1e12))) + 1);
  }

 private:
  struct Bound {
    int64_t c = 0, dy = 0;  // a U + b V <= h at x = 0 is 0 <= c - y dy; each x step adds `step`
    double inv = 0;         // 1 / step
    double At(int y) const { return double(c - y * dy) * inv; }
  };
  bool active_ = false;
  int lowerCount_ = 0, upperCount_ = 0;
  std::array<Bound, kSupportDirections.size()> lower_, upper_;
};

}  // namespace

IntRect StampBrush(PixelBuffer& target, const Brush& brush, const Affine2& spriteToTexel, Color32 tint, IntRect clip) {
  if (target.format() != PixelFormat::RGBA32) {
    Log::Error("StampBrush: the target must be RGBA32; nothing stamped");
    return {};
  }
  if (tint.a == 0) return {};
  if (!brush.hasCoverage()) return {};
  StampMapping m = MakeStampMapping(brush, spriteToTexel, IntRect::Intersect(clip, target.bounds()));
  if (!m.valid) return {};
  const SupportSpans support(brush, m);
  int minX = m.rows.xMax(), maxX = m.rows.x - 1, minY = m.rows.yMax(), maxY = m.rows.y - 1;
  for (int y = m.rows.y; y < m.rows.yMax(); ++y) {
    const int64_t ur = m.u0 + int64_t{y} * m.duy, vr = m.v0 + int64_t{y} * m.dvy;
    int64_t lo = m.rows.x, hi = m.rows.xMax() - 1;
    ClipSpan(ur, m.dux, m.spriteW, lo, hi);
    ClipSpan(vr, m.dvx, m.spriteH, lo, hi);
    support.Narrow(y, lo, hi);
    if (hi < lo) continue;
    const int x0 = static_cast<int>(lo), count = static_cast<int>(hi - lo + 1);
    uint8_t* dst = target.row(y) + static_cast<size_t>(x0) * kBytesPerPixel;
    const int64_t u = ur + lo * m.dux, v = vr + lo * m.dvx;
    if (brush.alphaOnly()) StampRow<true>(dst, count, u, v, m.dux, m.dvx, brush, tint);
    else StampRow<false>(dst, count, u, v, m.dux, m.dvx, brush, tint);
    minX = std::min(minX, x0);
    maxX = std::max(maxX, x0 + count - 1);
    minY = std::min(minY, y);
    maxY = y;
  }
  if (maxY < minY) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

IntRect StampBrush(PaintSurface& surface, const Brush& brush, const QuadFit& fit, const BrushPose& pose, Color32 tint) {
  if (surface.empty() || brush.empty() || !fit.valid()) return {};
  if (fit.width() != surface.width() || fit.height() != surface.height()) {
    Log::Error("StampBrush: the quad fit is for another texture size; nothing stamped");
    return {};
  }
  IntRect r = StampBrush(surface.painted(), brush, SpriteToTexel(brush, pose, fit), tint, surface.bounds());
  surface.MarkDirty(r);
  return r;
}

}  // namespace engine
