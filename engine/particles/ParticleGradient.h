// Colour over a particle's life (0 at birth, 1 at death): keys blended linearly, white when empty.
#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class ParticleGradient {
 public:
  struct Key {
    float time;
    Color color;
  };
  ParticleGradient() = default;
  ParticleGradient(std::initializer_list<Key> keys);
  void AddKey(float time, Color color);
  Color Evaluate(float t) const;
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Key> keys_;  // sorted by time
};

}  // namespace engine
