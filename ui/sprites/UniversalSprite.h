// One face over the two kinds of sprite the app draws, so popups and game pieces can fade and
// recolour a visual without knowing which kind it is.
#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class UniversalSprite : public engine::Component {
 public:
  virtual engine::Color Color() const = 0;
  virtual void SetColorValue(engine::Color color) = 0;  // the Color write
  // A linear tween, or none (value set at once) for a time of 0 or less.
  virtual engine::tween::Tween SetColor(engine::Color color, float time) = 0;
  virtual engine::tween::Tween SetAlpha(float alpha, float time) = 0;
  virtual void SetSprite(const std::string& spriteName) = 0;
};
