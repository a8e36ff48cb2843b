// The process-wide random generator random picks draw from (the engine's own, on a game engine).
// Main thread only.
#pragma once
#include <cstdint>
#include <random>

namespace Common {

class Random {
 public:
  // minInclusive..maxExclusive-1; minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // minInclusive..maxInclusive.
  static float Range(float minInclusive, float maxInclusive);
  static void InitState(uint32_t seed) { Generator().seed(seed); }
  // The run's seed (--seed): the same seed gives the same picks, so a run repeats.
  static void SetSeed(uint32_t seed) { Generator().seed(seed); }
  static std::mt19937& Generator();
};

}  // namespace Common
