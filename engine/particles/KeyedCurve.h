// A value over a particle's life (0 at birth, 1 at death), given by keys at times and blended
// between them; before the first key and after the last the end keys hold. KeyedCurveTraits<T>
// says how a T blends and what a curve without keys gives.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace engine {

template <typename T>
struct KeyedCurveTraits;

template <typename T>
class KeyedCurve {
 public:
  using Traits = KeyedCurveTraits<T>;
  struct Key {
    float time;
    T value;
  };

  KeyedCurve() = default;
  KeyedCurve(std::initializer_list<Key> keys) {
    for (const auto& k : keys) AddKey(k.time, k.value);
  }
  // Keys may come in any order; one at the time of another goes after it.
  void AddKey(float time, T value) {
    auto pos = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    keys_.insert(pos, {time, value});
  }
  T Evaluate(float t) const {
    if (keys_.empty()) return Traits::WhenEmpty();
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    return Traits::Between(a.value, a.time, b.value, b.time, t);
  }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Key> keys_;  // sorted by time
};

}  // namespace engine
