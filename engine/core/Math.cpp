#include "engine/core/Math.h"

#include <cctype>
#include <cstring>

namespace engine {

Quat Quat::Euler(float ex, float ey, float ez) {
  // Z first, then X, then Y: q = qy * qx * qz.
  Quat qx = AngleAxis(ex, {1, 0, 0});
  Quat qy = AngleAxis(ey, {0, 1, 0});
  Quat qz = AngleAxis(ez, {0, 0, 1});
  return (qy * qx * qz).Normalized();
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
  float sx = 2.0f * (w * x - y * z);
  sx = std::clamp(sx, -1.0f, 1.0f);
  float ax, ay, az;
  if (std::fabs(sx) > 0.9999f) {
    ax = std::asin(sx);
    ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    az = 0;
  } else {
    ax = std::asin(sx);
    ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

bool Color::TryParseHtml(const char* text, Color& out) {
  if (!text) return false;
  if (*text == '#') ++text;
  size_t n = std::strlen(text);
  if (n != 6 && n != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    unsigned b = 0;
    for (int k = 0; k < 2; ++k) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i * 2 + k])));
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
      if (d < 0) return false;
      b = b * 16 + static_cast<unsigned>(d);
    }
    v[i] = b;
  }
  out = FromRGBA8(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                  static_cast<uint8_t>(v[3]));
  return true;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.at(0, 1) = (2 * (xy - wz)) * s.y;
  r.at(0, 2) = (2 * (xz + wy)) * s.z;
  r.at(1, 0) = (2 * (xy + wz)) * s.x;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.at(1, 2) = (2 * (yz - wx)) * s.z;
  r.at(2, 0) = (2 * (xz - wy)) * s.x;
  r.at(2, 1) = (2 * (yz + wx)) * s.y;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 m;
  m.at(0, 0) = 2 / (r - l);
  m.at(1, 1) = 2 / (t - b);
  m.at(2, 2) = -2 / (f - n);
  m.at(0, 3) = -(r + l) / (r - l);
  m.at(1, 3) = -(t + b) / (t - b);
  m.at(2, 3) = -(f + n) / (f - n);
  return m;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
      r.at(i, j) = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::InverseAffine() const {
  // Inverse of the 3x3 part, then the translation.
  float a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e = at(1, 1), f = at(1, 2), g = at(2, 0), h = at(2, 1),
        i = at(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat4 r;
  if (std::fabs(det) < 1e-12f) return r;
  float inv = 1.0f / det;
  r.at(0, 0) = A * inv;
  r.at(0, 1) = -(b * i - c * h) * inv;
  r.at(0, 2) = (b * f - c * e) * inv;
  r.at(1, 0) = B * inv;
  r.at(1, 1) = (a * i - c * g) * inv;
  r.at(1, 2) = -(a * f - c * d) * inv;
  r.at(2, 0) = C * inv;
  r.at(2, 1) = -(a * h - b * g) * inv;
  r.at(2, 2) = (a * e - b * d) * inv;
  Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
  Vec3 it = r.MultiplyVector(t);
  r.at(0, 3) = -it.x;
  r.at(1, 3) = -it.y;
  r.at(2, 3) = -it.z;
  return r;
}

float math::DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

}  // namespace engine
