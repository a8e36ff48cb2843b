/*
 * Draws integers and floats from one shared Mersenne Twister, seeded from the steady clock on
 * first use unless a seed is set afterwards.
 */
#include "app/random/Random.h"

#include <chrono>

namespace Common {

std::mt19937& Random::Generator() {
  static std::mt19937 generator(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // The distribution requires its lower bound not to exceed its upper: 3 to 3 would ask for 3..2.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace Common
