/*
 * Builds each fade from a getter and a setter over the live value, then lets Finish add what they
 * share: linear easing, the sprite as target and the callback. Alpha and colour sit on the
 * renderer itself, while the grey level goes through the SpriteMaterial on the same object.
 */
#include "app/sprites/SpriteRendererExtensions.h"

#include "app/sprites/SpriteMaterial.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Common {

using engine::tween::Tween;

namespace {
Tween Finish(Tween tween, engine::SpriteRenderer* sprite, std::function<void()> callback) {
  tween.SetEase(engine::tween::Ease::Linear).SetTarget(sprite);
  if (callback) tween.OnComplete(std::move(callback));
  return tween;
}
}  // namespace

Tween SpriteRendererExtensions::SetAlpha(engine::SpriteRenderer* sprite, float alpha, float time,
                                         std::function<void()> completeCallback) {
  if (time <= 0) {
    sprite->color.a = alpha;
    return {};
  }
  // Both lambdas hold the bare sprite pointer, so the sprite has to stay alive while the tween
  // runs.
  auto tween = engine::tween::Fade([sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; },
                                   alpha, time);
  return Finish(tween, sprite, std::move(completeCallback));
}

Tween SpriteRendererExtensions::SetColor(engine::SpriteRenderer* sprite, engine::Color color, float time,
                                         std::function<void()> completeCallback) {
  // The whole colour is replaced, alpha included; to recolour without fading, pass the sprite's
  // present alpha in the target.
  if (time <= 0) {
    sprite->color = color;
    return {};
  }
  auto tween = engine::tween::To([sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; },
                                 color, time);
  return Finish(tween, sprite, std::move(completeCallback));
}

Tween SpriteRendererExtensions::SetGrayscale(engine::SpriteRenderer* sprite, float factor, float time,
                                             std::function<void()> completeCallback) {
  auto* material = sprite->gameObject()->GetComponent<SpriteMaterial>();
  // Tested before the time, so a missing or different material gives the same error and empty
  // tween for instant and timed calls, and the callback does not run.
  if (!material || material->shader != SpriteMaterial::kGrayscaleShader) {
    engine::Log::Error("SetGrayscale: '" + sprite->gameObject()->name() + "' has no grayscale material (" +
                       SpriteMaterial::kGrayscaleShader + ")");
    return {};
  }
  if (time <= 0) {
    material->SetFloat(SpriteMaterial::kGrayscaleFactor, factor);
    return {};
  }
  // SetFloat rounds to 1/255 steps, so updates that land on the same step reuse the grey copy
  // instead of building another.
  auto tween =
      engine::tween::To([material] { return material->GetFloat(SpriteMaterial::kGrayscaleFactor); },
                        [material](float v) { material->SetFloat(SpriteMaterial::kGrayscaleFactor, v); }, factor, time);
  // The material is on the sprite's object, so the sprite's life bounds both.
  return Finish(tween, sprite, std::move(completeCallback));
}

}  // namespace Common
