// UniversalSprite over an engine sprite renderer; SetSprite picks from a list of named sprites.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "ui/sprites/UniversalSprite.h"

namespace Common::UniversalSprites {

class SpriteRendererUniversalSprite : public UniversalSprite {
 public:
  struct NamedSprite {
    std::string name;
    std::shared_ptr<engine::Sprite> sprite;
  };

  engine::SpriteRenderer* _spriteRenderer = nullptr;
  std::vector<NamedSprite> _switchableSprites;

  engine::Color Color() const override;
  void SetColorValue(engine::Color color) override;
  engine::tween::Tween SetColor(engine::Color color, float time) override;
  engine::tween::Tween SetAlpha(float alpha, float time) override;
  void SetSprite(const std::string& spriteName) override;
};

}  // namespace Common::UniversalSprites
