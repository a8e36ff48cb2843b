// Rounding a vector to a number of decimal places.
#pragma once
#include "engine/core/Vec3.h"

namespace Common {

class CustomExtensions {
 public:
  // Halves go to the even number: (1.25, 2.5) to one place is (1.2, 2.5).
  static engine::Vec3 Round(engine::Vec3 vector, int decimalPlaces);
};

}  // namespace Common
