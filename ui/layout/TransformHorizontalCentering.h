// Spaces plain objects in a row along world x: evenly between two mirrored extremes, or at a
// fixed spacing centred on x 0. Run from code or a builder; nothing calls it per frame.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Common::Formating {

class TransformHorizontalCentering : public engine::Component {
 public:
  static constexpr float kDefaultExtremeValue = -8;
  static constexpr float kDefaultOffset = 1;

  std::vector<engine::Transform*> _objects;
  float _extremeValue = kDefaultExtremeValue;
  float _offset = kDefaultOffset;

  // From -|extreme| to +|extreme|; needs at least two objects (fewer: logged, nothing moves).
  void RebuildWithExtremeValue();
  void RebuildWithOffset();

 private:
  void SetX(size_t index, float x);
};

}  // namespace Common::Formating
