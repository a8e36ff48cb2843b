/*
 * AddKey inserts each key in time order, and Evaluate relies on that order to binary-search for
 * the two keys around t.
 */
#include "engine/particles/ParticleCurve.h"

#include <algorithm>

namespace engine {

ParticleCurve::ParticleCurve(std::initializer_list<Key> keys) {
  for (const auto& k : keys) AddKey(k.time, k.value);
}

void ParticleCurve::AddKey(float time, float value) {
  auto pos = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  keys_.insert(pos, {time, value});
}

float ParticleCurve::Evaluate(float t) const {
  if (keys_.empty()) return 1;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  // Keys of value 1 at time 0 and 3 at time 0.5 give 1 + 2 * 0.25 / 0.5 = 2 at t = 0.25.
  return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
}

}  // namespace engine
