// A number over a particle's life (0 at birth, 1 at death), such as its size factor: keys joined
// linearly, 1 when empty.
#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

class ParticleCurve {
 public:
  struct Key {
    float time;
    float value;
  };
  ParticleCurve() = default;
  ParticleCurve(std::initializer_list<Key> keys);
  void AddKey(float time, float value);
  float Evaluate(float t) const;
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Key> keys_;  // sorted by time
};

}  // namespace engine
