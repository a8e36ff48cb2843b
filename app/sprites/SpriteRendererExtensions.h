// Fades of a sprite renderer's alpha, colour and grey level. A time above 0 gives a linear tween
// (returned, callback at its end); 0 or less sets the value at once, returns no tween and does
// not call the callback.
#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Common {

class SpriteRendererExtensions {
 public:
  static engine::tween::Tween SetAlpha(engine::SpriteRenderer* sprite, float alpha, float time,
                                       std::function<void()> completeCallback = nullptr);
  static engine::tween::Tween SetColor(engine::SpriteRenderer* sprite, engine::Color color, float time,
                                       std::function<void()> completeCallback = nullptr);
  // Only for a sprite whose SpriteMaterial uses the grayscale shader; otherwise an error line.
  static engine::tween::Tween SetGrayscale(engine::SpriteRenderer* sprite, float factor, float time,
                                           std::function<void()> completeCallback = nullptr);
};

}  // namespace Common
