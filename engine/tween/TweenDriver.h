// What a single tween animates: it takes the start value when the tween starts and writes the
// value for an eased progress. Plain values go through a getter and a setter; colours can be faded
// by alpha only; transforms move along paths.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/CatmullRomPath.h"

namespace engine::tween {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Takes the start value; with `relative` the end value given is an offset from it.
  virtual void Startup(bool relative) = 0;
  // Writes the value at eased progress `p`, moved on by `loopOffset` whole changes (incremental loops).
  virtual void Apply(float p, int64_t loopOffset) = 0;
  // How far the value travels, for speed-based tweens.
  virtual float Distance() const = 0;
  // Swaps ends: the target jumps to the given value now and tweens back to where it was.
  virtual bool MakeFrom(bool relative) = 0;
};

namespace detail {
inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline int LerpValue(int a, int b, float t) {
  return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color LerpValue(Color a, Color b, float t) { return a + (b - a) * t; }

inline float Magnitude(float v) { return std::fabs(v); }
inline float Magnitude(int v) { return static_cast<float>(std::abs(v)); }
inline float Magnitude(Vec2 v) { return v.Length(); }
inline float Magnitude(Vec3 v) { return v.Length(); }
inline float Magnitude(Color c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }

template <typename T>
T Times(T v, int64_t k) {
  if constexpr (std::is_same_v<T, int>) return static_cast<int>(v * k);
  else return v * static_cast<float>(k);
}
}  // namespace detail

// A value read through `get` and written through `set`.
template <typename T, typename Get, typename Set>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void Startup(bool relative) override {
    if (fromApplied_) return;
    start_ = get_();
    if (relative) end_ = start_ + end_;
  }
  void Apply(float p, int64_t loopOffset) override {
    T change = end_ - start_;
    set_(detail::LerpValue(start_, end_, p) + detail::Times(change, loopOffset));
  }
  float Distance() const override { return detail::Magnitude(end_ - start_); }
  bool MakeFrom(bool relative) override {
    T now = get_();
    start_ = relative ? now + end_ : end_;
    end_ = now;
    fromApplied_ = true;
    set_(start_);
    return true;
  }
  // A fixed start (virtual value tweens).
  void SetStart(T start) {
    start_ = start;
    fromApplied_ = true;
  }

 private:
  Get get_;
  Set set_;
  T start_{};
  T end_;
  bool fromApplied_ = false;
};

template <typename T, typename Get, typename Set>
std::unique_ptr<ValueDriver<T, Get, Set>> MakeValueDriver(Get get, Set set, T end) {
  return std::make_unique<ValueDriver<T, Get, Set>>(std::move(get), std::move(set), end);
}

// Changes only the alpha of a colour, re-reading the colour on every step so that red, green and
// blue set by someone else meanwhile are kept.
class AlphaDriver final : public TweenDriver {
 public:
  AlphaDriver(std::function<Color()> get, std::function<void(Color)> set, float end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void Startup(bool relative) override {
    if (fromApplied_) return;
    start_ = get_().a;
    if (relative) end_ = start_ + end_;
  }
  void Apply(float p, int64_t loopOffset) override {
    Color c = get_();
    c.a = start_ + (end_ - start_) * (p + static_cast<float>(loopOffset));
    set_(c);
  }
  float Distance() const override { return std::fabs(end_ - start_); }
  bool MakeFrom(bool relative) override {
    Color c = get_();
    start_ = relative ? c.a + end_ : end_;
    end_ = c.a;
    fromApplied_ = true;
    c.a = start_;
    set_(c);
    return true;
  }

 private:
  std::function<Color()> get_;
  std::function<void(Color)> set_;
  float start_ = 0, end_;
  bool fromApplied_ = false;
};

// Moves a position along a Catmull-Rom curve from where it is at the start through the waypoints.
class PathDriver final : public TweenDriver {
 public:
  PathDriver(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints, int resolution)
      : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)), resolution_(resolution) {}
  void Startup(bool relative) override {
    Vec3 start = get_();
    std::vector<Vec3> pts;
    pts.reserve(waypoints_.size() + 1);
    pts.push_back(start);
    for (Vec3 w : waypoints_) pts.push_back(relative ? start + w : w);
    path_ = CatmullRomPath(std::move(pts), resolution_);
  }
  void Apply(float p, int64_t loopOffset) override {
    const auto& pts = path_.points();
    Vec3 offset = pts.empty() ? Vec3{} : (pts.back() - pts.front()) * static_cast<float>(loopOffset);
    set_(path_.PointAt(p) + offset);
  }
  float Distance() const override { return path_.Length(); }
  bool MakeFrom(bool) override { return false; }
  const CatmullRomPath& path() const { return path_; }

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::vector<Vec3> waypoints_;
  int resolution_;
  CatmullRomPath path_{{}, kDefaultPathResolution};
};

}  // namespace engine::tween
