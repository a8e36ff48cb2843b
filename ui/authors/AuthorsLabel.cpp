#include "ui/authors/AuthorsLabel.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"

namespace Common::AuthorsList {

void AuthorsLabel::Init(LabelType type, const std::string& text) {
  _type = type;
  if (_label) _label->SetText(text);
}

float AuthorsLabel::GetHeight() const { return _label ? _label->renderedHeight() : 0; }

void AuthorsLabel::Refresh() {
  if (!_bg || !_label || !_bg->sprite || _bg->sprite->size().x <= 0) return;
  // Our sprites are sized through their scale: the drawn width is the sprite's times the x scale.
  engine::Vec3 s = _bg->transform()->localScale();
  s.x = (_label->renderedWidth() + _bgDeltaSizeX) / _bg->sprite->size().x;
  _bg->transform()->SetLocalScale(s);
}

}  // namespace Common::AuthorsList
