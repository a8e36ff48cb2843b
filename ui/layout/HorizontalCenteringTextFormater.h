// Lays a row of labels out centred on local x 0, with a fixed gap between their rendered texts;
// a box collider on an entry is sized to its text so the touch area follows it.
#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "engine/text/TextLabel.h"
#include "ui/layout/AbstractTextFormater.h"

namespace Common::Formating::Text {

struct LabelData {
  engine::Transform* _transform = nullptr;  // what is placed
  engine::TextLabel* _label = nullptr;      // what is measured

  engine::Transform* Transform() const { return _transform; }
  engine::TextLabel* Label() const { return _label; }
};

class HorizontalCenteringTextFormater : public AbstractTextFormater {
 public:
  static constexpr float kDefaultOffset = 1;

  float _offset = kDefaultOffset;
  std::vector<LabelData> _list;

 protected:
  void Rebuild() override;

 private:
  static void SetLabelPosition(const LabelData& entry, float x);
  static void ScaleCollider(const LabelData& entry, float width);
};

}  // namespace Common::Formating::Text
