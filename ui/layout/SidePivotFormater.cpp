/*
 * Works out where the rendered text's centre lies inside the label's rectangle, then sets each
 * pivot's world x half a text width plus its offset to one side; y and z stay.
 */
#include "ui/layout/SidePivotFormater.h"

#include <string>

#include "engine/text/TextAlignment.h"

namespace Common::Formating::Text {

void SidePivotFormater::Rebuild() {
  SetPivot(_rightPivot, Direction::right);
  SetPivot(_leftPivot, Direction::left);
}

void SidePivotFormater::SetPivot(const PivotData& pivot, Direction direction) {
  if (!pivot.Transform() || !_textMesh) return;
  const std::string alignment = engine::ToString(_textMesh->alignment());
  float a = 0;
  if (alignment.find("Left") != std::string::npos) a = -1;
  if (alignment.find("Right") != std::string::npos) a = 1;
  float rectWidth = _textMesh->size().x;
  float textWidth = _textMesh->renderedWidth();
  engine::Vec3 p = pivot.Transform()->position();
  // Rectangle 10, text 4, left aligned, offset 1: the text centre shifts by -3, so the right pivot
  // lands at 0 and the left at -6 from the label.
  p.x = _textMesh->transform()->position().x + (textWidth / 2 + pivot.Offset()) * static_cast<float>(direction) +
        (rectWidth - textWidth) / 2 * a;
  pivot.Transform()->SetPosition(p);
}

}  // namespace Common::Formating::Text
