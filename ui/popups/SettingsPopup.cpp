/*
 * Stretches the two backgrounds once, at Start, to the vertical distance between the masks plus a
 * fixed extra for each.
 */
#include "ui/popups/SettingsPopup.h"

#include "engine/core/GameObject.h"

float SettingsPopup::DrawnHeight(const engine::SpriteRenderer* renderer) {
  if (!renderer || !renderer->sprite) return 0;
  return renderer->sprite->size().y * renderer->transform()->localScale().y;
}

void SettingsPopup::SetDrawnHeight(engine::SpriteRenderer* renderer, float height) {
  if (!renderer || !renderer->sprite || renderer->sprite->size().y <= 0) return;
  engine::Vec3 s = renderer->transform()->localScale();
  s.y = height / renderer->sprite->size().y;
  renderer->transform()->SetLocalScale(s);
}

void SettingsPopup::Start() {
  if (!_topMask || !_bottomMask) return;
  // Masks at y 4 and -3 give 7, so the backgrounds are drawn 7.37 and 7.02 high.
  float d = _topMask->position().y - _bottomMask->position().y;
  SetDrawnHeight(_authorsBG, d + kAuthorsBGExtraHeight);
  SetDrawnHeight(_authorsBGDotted, d + kAuthorsBGDottedExtraHeight);
}
