// A rectangle of whole pixels, [x, x + width) by [y, y + height), origin at the bottom-left like every
// pixel buffer here: dirty regions, clip areas and texture regions.
#pragma once
#include <algorithm>

namespace engine {

struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr IntRect() = default;
  constexpr IntRect(int x_, int y_, int w_, int h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr int xMax() const { return x + width; }
  constexpr int yMax() const { return y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool operator==(const IntRect&) const = default;

  static constexpr IntRect Intersect(const IntRect& a, const IntRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  static constexpr IntRect Union(const IntRect& a, const IntRect& b) {
    if (a.empty()) return b.empty() ? IntRect{} : b;
    if (b.empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace engine
