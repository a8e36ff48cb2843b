/*
 * Finds the shortest signed turn between two angles: 350 to 10 gives 20.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

float math::DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

}  // namespace engine
