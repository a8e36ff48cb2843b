/*
 * Walks the list once with a running local y, giving it to each label with text, then lowering it
 * by that label's height and gap.
 */
#include "ui/layout/VerticalListFormater.h"

#include "engine/core/Transform.h"

namespace Common::Formating::Text {

void VerticalListFormater::Rebuild() {
  float y = 0;
  for (engine::TextLabel* label : _list) {
    if (!label || label->text().empty()) continue;
    engine::Vec3 p = label->transform()->localPosition();
    p.y = y;
    label->transform()->SetLocalPosition(p);
    y -= label->renderedHeight() + _offset;
  }
  _height = y - _offset;
}

}  // namespace Common::Formating::Text
