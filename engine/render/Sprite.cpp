/*
 * Turns a pixel rectangle of a texture into the world-space quad and texture coordinates that draw
 * it. Both Create overloads end in the one that checks its input and replaces bad values with a
 * logged default. The size and coordinate methods divide by what it stored, relying on a texture
 * and a positive scale.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  if (!texture) {
    Log::Error("sprite: no texture; using an empty 1x1 one");
    texture = Texture::Create(1, 1);
  }
  auto s = std::make_shared<Sprite>();
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  float x0 = std::clamp(rect.x, 0.0f, tw), y0 = std::clamp(rect.y, 0.0f, th);
  // Clamping from x0 and y0 keeps the size from going negative: x = -10 with width 30 becomes 0 to
  // 20.
  float x1 = std::clamp(rect.xMax(), x0, tw), y1 = std::clamp(rect.yMax(), y0, th);
  Rect clipped{x0, y0, x1 - x0, y1 - y0};
  if (!(clipped == rect))
    Log::Warning("sprite: rectangle leaves its " + std::to_string(texture->width()) + "x" +
                 std::to_string(texture->height()) + " texture; clipped");
  // Written as a negation so that NaN is replaced too.
  if (!(pixelsPerUnit > 0)) {
    Log::Warning("sprite: pixelsPerUnit must be positive; using " + std::to_string(kDefaultPixelsPerUnit));
    pixelsPerUnit = kDefaultPixelsPerUnit;
  }
  s->texture_ = std::move(texture);
  s->rect_ = clipped;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
  Rect whole = texture ? Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                       : Rect{0, 0, 1, 1};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

Rect Sprite::localRect() const {
  Vec2 s = size();
  // 200x100 pixels at 100 per unit with a centred pivot give {-1, -0.5, 2, 1}.
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 Sprite::uvMin() const {
  return {rect_.x / static_cast<float>(texture_->width()), rect_.y / static_cast<float>(texture_->height())};
}

Vec2 Sprite::uvMax() const {
  return {rect_.xMax() / static_cast<float>(texture_->width()), rect_.yMax() / static_cast<float>(texture_->height())};
}

}  // namespace engine
