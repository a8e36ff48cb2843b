#include "game/painting/PaintingQuad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "game/painting/PaintingShapeController.h"

namespace GameMechanicsStorage::NewShapeColoring {

namespace {
using engine::CompositeMode;
using Psc = PaintingShapeController;

struct KeywordMode {
  const char* keyword;
  CompositeMode mode;
};
constexpr KeywordMode kKeywordModes[] = {
    {Psc::ONLY_COLOR_KEYWORD_NAME, CompositeMode::OnlyColor},
    {Psc::ONLY_TEXTURE_KEYWORD_NAME, CompositeMode::OnlyTexture},
    {Psc::ALPHA_TO_TEXTURE_KEYWORD_NAME, CompositeMode::AlphaToTexture},
    {Psc::TEXTURE_TO_ALPHA_KEYWORD_NAME, CompositeMode::TextureToAlpha},
    {Psc::TEXTURE_TO_TEXTURE_KEYWORD_NAME, CompositeMode::TextureToTexture},
    {Psc::MIXED_KEYWORD_NAME, CompositeMode::ColorAndTexture},
};
}  // namespace

PaintingQuad::PaintingQuad() {
  material.SetFloat(Psc::FORCE_ALPHA_VALUE_PROPERTY_NAME, 1.0f);
  material.SetFloat(Psc::FORCE_CLAMP_VALUE_PROPERTY_NAME, 0.0f);
}

CompositeMode PaintingQuad::mode() const {
  for (const KeywordMode& k : kKeywordModes)
    if (material.IsKeywordEnabled(k.keyword)) return k.mode;
  return CompositeMode::None;
}

const engine::PixelBuffer* PaintingQuad::MaskAtSize(const engine::PixelBuffer& mask, int width, int height) {
  if (mask.width() == width && mask.height() == height) return &mask;
  auto source = material.GetTexture(Psc::MASK_TEXTURE_PROPERTY_NAME);
  if (source != maskSource_ || maskScaled_.width() != width || maskScaled_.height() != height) {
    maskSource_ = source;
    maskScaled_ = engine::ResampleNearest(mask, width, height);
  }
  return maskScaled_.empty() ? nullptr : &maskScaled_;
}

engine::IntRect PaintingQuad::Refresh() {
  auto main = material.mainTexture();
  auto maskTexture = material.GetTexture(Psc::MASK_TEXTURE_PROPERTY_NAME);
  if (!main || main->empty() || !maskTexture || maskTexture->empty()) return {};
  const int w = main->width(), h = main->height();
  Shading now{main.get(),
              MaskAtSize(*maskTexture, w, h),
              mode(),
              engine::Color32::From(material.GetColor(Psc::COLOR_CAMERA_PROPERTY_NAME)),
              engine::Color32::From(material.GetColor(Psc::COLOR_DEFAULT_PROPERTY_NAME)),
              material.HasColor(Psc::COLOR_FILL_PROPERTY_NAME)
                  ? engine::Color32::From(material.GetColor(Psc::COLOR_FILL_PROPERTY_NAME))
                  : engine::Color32{0, 0, 0, 0},
              material.GetFloat(Psc::FORCE_CLAMP_VALUE_PROPERTY_NAME)};
  if (!now.mask) return {};
  if (!screen_ || screen_->width() != w || screen_->height() != h) {
    screen_ = engine::Texture::Create(w, h);
    shadedOnce_ = false;
  }
  engine::IntRect rect = engine::IntRect::Intersect(pending_, main->bounds());
  if (!shadedOnce_ || !(now == last_)) rect = main->bounds();
  pending_ = {};
  if (rect.empty()) return {};
  engine::CompositeParams params;
  params.cameraColor = now.camera;
  params.defaultColor = now.fallback;
  // The whole-part opacity is the vertex alpha, so fading a part never re-composites it.
  params.forceAlpha = 1.0f;
  params.forceClamp = now.clamp;
  params.fillColor = now.fill;
  // Color32 is laid out as RGBA bytes, the composite's output format.
  auto* dst = reinterpret_cast<uint8_t*>(screen_->mutablePixels());
  if (!engine::Composite(*main, *now.mask, dst, static_cast<size_t>(w) * sizeof(engine::Color32), now.mode, params,
                         rect))
    return {};
  last_ = now;
  shadedOnce_ = true;
  screen_->MarkDirty(engine::IntRect{rect.x, rect.y, rect.width, rect.height});
  return rect;
}

void PaintingQuad::Draw(engine::DrawList& list) {
  Refresh();
  if (!screen_) return;
  float alpha = engine::math::Clamp01(material.GetFloat(Psc::FORCE_ALPHA_VALUE_PROPERTY_NAME, 1.0f));
  if (alpha <= 0) return;
  const engine::Mat4& m = transform()->localToWorld();
  engine::Color32 tint{255, 255, 255, engine::ToByte(alpha)};
  engine::RenderVertex v[4] = {
      {m.MultiplyPoint({-0.5f, -0.5f, 0}), tint, {0, 0}},
      {m.MultiplyPoint({0.5f, -0.5f, 0}), tint, {1, 0}},
      {m.MultiplyPoint({0.5f, 0.5f, 0}), tint, {1, 1}},
      {m.MultiplyPoint({-0.5f, 0.5f, 0}), tint, {0, 1}},
  };
  list.AddQuad(screen_.get(), v);
}

engine::Bounds PaintingQuad::bounds() const {
  const engine::Mat4& m = transform()->localToWorld();
  engine::Bounds b{m.MultiplyPoint({-0.5f, -0.5f, 0}), {}};
  b.Encapsulate(m.MultiplyPoint({0.5f, -0.5f, 0}));
  b.Encapsulate(m.MultiplyPoint({0.5f, 0.5f, 0}));
  b.Encapsulate(m.MultiplyPoint({-0.5f, 0.5f, 0}));
  return b;
}

}  // namespace GameMechanicsStorage::NewShapeColoring
