/*
 * Keys are kept in time order as they are added, so Evaluate can find the neighbours of t by
 * binary search and blend their colours.
 */
#include "engine/particles/ParticleGradient.h"

#include <algorithm>

namespace engine {

ParticleGradient::ParticleGradient(std::initializer_list<Key> keys) {
  for (const auto& k : keys) AddKey(k.time, k.color);
}

void ParticleGradient::AddKey(float time, Color color) {
  auto pos = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  keys_.insert(pos, {time, color});
}

Color ParticleGradient::Evaluate(float t) const {
  if (keys_.empty()) return Color::White();
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  // Since b.time is above t and a.time isn't, the divisor is above 0 even when keys share a time.
  return Color::Lerp(a.color, b.color, (t - a.time) / (b.time - a.time));
}

}  // namespace engine
