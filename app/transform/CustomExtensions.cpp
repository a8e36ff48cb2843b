#include "app/transform/CustomExtensions.h"

#include <cmath>

namespace Common {

engine::Vec3 CustomExtensions::Round(engine::Vec3 v, int decimalPlaces) {
  float scale = std::pow(10.0f, static_cast<float>(decimalPlaces));
  // nearbyint follows the default rounding mode, which sends halves to even.
  auto r = [scale](float c) { return std::nearbyint(c * scale) / scale; };
  return {r(v.x), r(v.y), r(v.z)};
}

}  // namespace Common
