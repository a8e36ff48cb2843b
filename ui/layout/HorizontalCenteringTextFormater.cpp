/*
 * Measures the entries that are present and active, then walks a cursor from the left edge of the
 * row to the right, placing each entry at the middle of its own width.
 */
#include "ui/layout/HorizontalCenteringTextFormater.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace Common::Formating::Text {

namespace {
// An entry without a label has width 0 but still takes a gap.
float Width(const LabelData& entry) { return entry.Label() ? entry.Label()->renderedWidth() : 0; }
}  // namespace

void HorizontalCenteringTextFormater::SetLabelPosition(const LabelData& entry, float x) {
  engine::Vec3 p = entry.Transform()->localPosition();
  p.x = x;
  entry.Transform()->SetLocalPosition(p);
}

void HorizontalCenteringTextFormater::ScaleCollider(const LabelData& entry, float width) {
  if (auto* box = entry.Transform()->gameObject()->GetComponent<engine::BoxCollider>()) box->size.x = width;
}

void HorizontalCenteringTextFormater::Rebuild() {
  if (_list.empty()) return;
  std::vector<const LabelData*> kept;
  for (const LabelData& entry : _list)
    if (entry.Transform() && entry.Transform()->gameObject()->activeSelf()) kept.push_back(&entry);
  // With nothing kept, the unsigned size() - 1 below would wrap to a huge count.
  if (kept.empty()) return;
  float total = _offset * static_cast<float>(kept.size() - 1);
  for (const LabelData* entry : kept) total += Width(*entry);
  // Widths 2 and 4 with gap 1 give total 7: the cursor starts at -3.5 and the centres land at -2.5
  // and 1.5.
  float cursor = -total / 2;
  for (const LabelData* entry : kept) {
    float w = Width(*entry);
    cursor += w / 2;
    SetLabelPosition(*entry, cursor);
    cursor += w / 2 + _offset;
    ScaleCollider(*entry, w);
  }
}

}  // namespace Common::Formating::Text
