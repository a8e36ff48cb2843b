/*
 * Forwards colour and sprite changes to one engine sprite renderer, leaving the timed ones to
 * SpriteRendererExtensions; with no renderer set, the colour reads as white, writes do nothing and
 * tween requests give an empty tween.
 */
#include "ui/sprites/SpriteRendererUniversalSprite.h"

#include "app/sprites/SpriteRendererExtensions.h"

namespace Common::UniversalSprites {

engine::Color SpriteRendererUniversalSprite::Color() const {
  return _spriteRenderer ? _spriteRenderer->color : engine::Color::White();
}

void SpriteRendererUniversalSprite::SetColorValue(engine::Color color) {
  if (_spriteRenderer) _spriteRenderer->color = color;
}

engine::tween::Tween SpriteRendererUniversalSprite::SetColor(engine::Color color, float time) {
  if (!_spriteRenderer) return {};
  return SpriteRendererExtensions::SetColor(_spriteRenderer, color, time);
}

engine::tween::Tween SpriteRendererUniversalSprite::SetAlpha(float alpha, float time) {
  if (!_spriteRenderer) return {};
  return SpriteRendererExtensions::SetAlpha(_spriteRenderer, alpha, time);
}

// The first entry with a matching name wins, and an unknown name leaves the current sprite in
// place.
void SpriteRendererUniversalSprite::SetSprite(const std::string& spriteName) {
  if (!_spriteRenderer) return;
  for (const NamedSprite& s : _switchableSprites) {
    if (s.name == spriteName) {
      _spriteRenderer->sprite = s.sprite;
      return;
    }
  }
}

}  // namespace Common::UniversalSprites
