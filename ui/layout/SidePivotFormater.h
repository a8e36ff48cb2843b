// Keeps objects (an icon, a button) a gap beyond the left and right edges of a label's rendered
// text, wherever the label's alignment puts the text in its rectangle.
#pragma once
#include "engine/core/Transform.h"
#include "engine/text/TextLabel.h"
#include "ui/layout/AbstractTextFormater.h"

namespace Common::Formating::Text {

struct PivotData {
  engine::Transform* _transform = nullptr;  // optional: a side without one is left alone
  float _offset = 0;

  engine::Transform* Transform() const { return _transform; }
  float Offset() const { return _offset; }
};

class SidePivotFormater : public AbstractTextFormater {
 public:
  enum class Direction { left = -1, center = 0, right = 1 };

  engine::TextLabel* _textMesh = nullptr;
  PivotData _rightPivot;
  PivotData _leftPivot;

 protected:
  void Rebuild() override;

 private:
  void SetPivot(const PivotData& pivot, Direction direction);
};

}  // namespace Common::Formating::Text
