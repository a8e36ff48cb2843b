/*
 * Keeps named float values and turns the grayscale one into pixels: SetFloat passes it to
 * ApplyGrayscale, which puts a greyed copy of the sprite on the object's renderer. Comparing the
 * renderer's sprite with _shown reveals a sprite changed elsewhere, and _shownStep lets an
 * unchanged value skip the pixel work.
 */
#include "app/sprites/SpriteMaterial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace Common {

float SpriteMaterial::GetFloat(const std::string& name) const {
  auto it = _floats.find(name);
  return it == _floats.end() ? 0.0f : it->second;
}

void SpriteMaterial::SetFloat(const std::string& name, float value) {
  _floats[name] = value;
  if (shader == kGrayscaleShader && name == kGrayscaleFactor) ApplyGrayscale(value);
}

void SpriteMaterial::ApplyGrayscale(float factor) {
  auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  // A sprite set from outside since the last copy is the new source.
  if (renderer->sprite != _shown || !_source) {
    _source = renderer->sprite;
    _shown = nullptr;
    _shownStep = 0;
  }
  if (!_source || !_source->texture()) return;
  // Clamped, then rounded to a whole step from 0 to 255: 0.25 gives 63.75, so step 64.
  int step = static_cast<int>(std::lround(std::clamp(factor, 0.0f, 1.0f) / kValueStep));
  if (step == 0) {
    renderer->sprite = _source;
    _shown = _source;
    return;
  }
  // _shownStep is not reset when the source is shown. Going 64, 0, 64 finds an equal step, and
  // only the test against _source forces the grey copy to be built again.
  if (_shown && _shown != _source && step == _shownStep) return;
  const engine::Texture& src = *_source->texture();
  if (!src.pixels()) {
    engine::Log::Error("SpriteMaterial: the source texture is not readable; showing it without grey");
    renderer->sprite = _source;
    _shown = _source;
    return;
  }
  auto texture = engine::Texture::Create(src.width(), src.height());
  texture->SetFilterMode(src.filterMode());
  float f = static_cast<float>(step) * kValueStep;
  const engine::Color32* in = src.pixels();
  engine::Color32* out = texture->mutablePixels();
  for (size_t i = 0; i < src.pixelCount(); ++i) {
    const engine::Color32& p = in[i];
    // The weights add up to 1, so white stays white; at the full step pure red (255, 0, 0) becomes
    // (76, 76, 76).
    float grey = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
    auto mix = [&](uint8_t c) { return static_cast<uint8_t>(std::lround(c + (grey - c) * f)); };
    out[i] = {mix(p.r), mix(p.g), mix(p.b), p.a};
  }
  texture->MarkDirty();
  _shown = engine::Sprite::Create(texture, _source->rect(), _source->pivot(), _source->pixelsPerUnit());
  _shownStep = step;
  renderer->sprite = _shown;
}

}  // namespace Common
