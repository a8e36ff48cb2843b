#include "engine/paint/BrushStamp.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/PixelMath.h"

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

inline uint32_t Load(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
inline void Store(uint8_t* p, uint32_t w) { std::memcpy(p, &w, 4); }

// round(x / 255) in both 16-bit lanes of x, each at most 255 * 255.
inline uint32_t Div255x2(uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Source-over at coverage ca onto one RGBA32 word, of a colour given as its red/blue and
// green/alpha lanes with alpha 255: the alpha lane then works out to ca + dst.a (1 - ca) exactly.
inline uint32_t BlendOver(uint32_t dst, uint32_t crb, uint32_t cga, uint32_t ca) {
  const uint32_t ia = 255 - ca;
  const uint32_t rb = crb * ca + (dst & 0x00FF00FFu) * ia;
  const uint32_t ga = cga * ca + ((dst >> 8) & 0x00FF00FFu) * ia;
  return Div255x2(rb) | Div255x2(ga) << 8;
}

// Sprite coordinates within a span lie in [0, size << 16); shifted by half a texel less one
// sprite pixel they are positive and below 2^30, so 32-bit unsigned steps are exact there.
constexpr uint32_t kSampleBias = (1u << kStampFractionBits) - (1u << (kStampFractionBits - 1));

template <bool kAlphaOnly>
void StampRow(uint8_t* dst, int count, int64_t u64, int64_t v64, int64_t du64, int64_t dv64, const Brush& brush,
              Color32 tint) {
  const size_t pw = static_cast<size_t>(brush.paddedWidth());
  uint32_t u = static_cast<uint32_t>(u64) + kSampleBias, v = static_cast<uint32_t>(v64) + kSampleBias;
  const uint32_t du = static_cast<uint32_t>(du64), dv = static_cast<uint32_t>(dv64);
  const uint32_t ta = tint.a;
  const uint32_t tintRb = tint.r | uint32_t{tint.b} << 16, tintGa = tint.g | 255u << 16;
  for (int i = 0; i < count; ++i, u += du, v += dv, dst += kBytesPerPixel) {
    const size_t iu = u >> kStampFractionBits, iv = v >> kStampFractionBits;
    const uint32_t fu = (u >> (kStampFractionBits - 8)) & 255, fv = (v >> (kStampFractionBits - 8)) & 255;
    uint32_t crb, cga, ca;
    if constexpr (kAlphaOnly) {
      const uint8_t* r0 = brush.paddedAlphaRow(0) + iv * pw + iu;
      const uint8_t* r1 = r0 + pw;
      const uint32_t sa = pixel::Lerp256(pixel::Lerp256(r0[0], r0[1], fu), pixel::Lerp256(r1[0], r1[1], fu), fv);
      ca = ta == 255 ? sa : pixel::Div255(sa * ta);
      crb = tintRb;  // white x tint, exactly
      cga = tintGa;
    } else {
      const uint32_t* r0 = brush.paddedRow(0) + iv * pw + iu;
      const uint32_t* r1 = r0 + pw;
      const uint32_t s = pixel::Lerp256x4(pixel::Lerp256x4(r0[0], r0[1], fu), pixel::Lerp256x4(r1[0], r1[1], fu), fv);
      ca = pixel::Div255((s >> 24) * ta);
      crb = pixel::Div255((s & 255) * tint.r) | pixel::Div255(((s >> 16) & 255) * tint.b) << 16;
      cga = pixel::Div255(((s >> 8) & 255) * tint.g) | 255u << 16;
    }
    if (ca == 0) continue;
    if (ca == 255) {
      Store(dst, crb | cga << 8);
    } else {
      Store(dst, BlendOver(Load(dst), crb, cga, ca));
    }
  }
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

IntRect StampBrush(PixelBuffer& target, const Brush& brush, const Affine2& spriteToTexel, Color32 tint, IntRect clip) {
  if (target.format() != PixelFormat::RGBA32) {
    Log::Error("StampBrush: the target must be RGBA32; nothing stamped");
    return {};
  }
  if (tint.a == 0) return {};
  StampMapping m = MakeStampMapping(brush, spriteToTexel, IntRect::Intersect(clip, target.bounds()));
  if (!m.valid) return {};
  int minX = m.rows.xMax(), maxX = m.rows.x - 1, minY = m.rows.yMax(), maxY = m.rows.y - 1;
  for (int y = m.rows.y; y < m.rows.yMax(); ++y) {
    const int64_t ur = m.u0 + int64_t{y} * m.duy, vr = m.v0 + int64_t{y} * m.dvy;
    int64_t lo = m.rows.x, hi = m.rows.xMax() - 1;
    ClipSpan(ur, m.dux, m.spriteW, lo, hi);
    ClipSpan(vr, m.dvx, m.spriteH, lo, hi);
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
