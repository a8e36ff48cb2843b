#include "game/painting/PaintingQuad.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/paint/PixelMath.h"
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

uint32_t WordAt(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// The smallest rectangle inside `r` holding every texel whose word `differs` says is off.
template <typename Differs>
engine::IntRect BoxWhere(const engine::PixelBuffer& b, engine::IntRect r, Differs differs) {
  r = engine::IntRect::Intersect(r, b.bounds());
  int x0 = r.xMax(), x1 = r.x, y0 = r.yMax(), y1 = r.y;
  for (int y = r.y; y < r.yMax(); ++y) {
    const uint8_t* row = b.row(y);
    // One branch-free pass says whether the row has any; only then are its ends looked for.
    uint32_t any = 0;
    for (int x = r.x; x < r.xMax(); ++x) any |= differs(WordAt(row + static_cast<size_t>(x) * 4)) ? 1u : 0u;
    if (!any) continue;
    y0 = std::min(y0, y), y1 = y + 1;
    int a = r.x, e = r.xMax();
    while (!differs(WordAt(row + static_cast<size_t>(a) * 4))) ++a;
    while (!differs(WordAt(row + static_cast<size_t>(e - 1) * 4))) --e;
    x0 = std::min(x0, a), x1 = std::max(x1, e);
  }
  if (y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool FillsGaps(CompositeMode m) { return m == CompositeMode::OnlyColor || m == CompositeMode::ColorAndTexture; }
bool PaintsByGreen(CompositeMode m) { return m == CompositeMode::AlphaToTexture || m == CompositeMode::TextureToAlpha; }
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

const engine::IntRect& PaintingQuad::MaskBox(const engine::PixelBuffer& mask) {
  auto source = material.GetTexture(Psc::MASK_TEXTURE_PROPERTY_NAME);
  if (!maskBoxKnown_ || source != maskBoxSource_ ||
      maskBoxSize_ != engine::IntRect{0, 0, mask.width(), mask.height()}) {
    maskBoxSource_ = source;
    maskBoxSize_ = mask.bounds();
    maskBox_ = BoxWhere(mask, mask.bounds(), [](uint32_t m) { return (m >> 24) != 0; });
    maskBoxKnown_ = true;
  }
  return maskBox_;
}

engine::IntRect PaintingQuad::ShadingReach(const Shading& now, std::optional<uint32_t>& outside) {
  using engine::pixel::Div255;
  const engine::IntRect whole = now.main->bounds();
  const uint32_t clampWas = engine::ToByte(last_.clamp), clampNow = engine::ToByte(now.clamp);
  const uint32_t strengthWas = Div255(uint32_t{last_.fill.a} * clampWas),
                 strengthNow = Div255(uint32_t{now.fill.a} * clampNow);
  const bool fillMoved = FillsGaps(now.mode) &&
                         (strengthWas != strengthNow ||
                          ((strengthNow != 0 || strengthWas != 0) &&
                           (last_.fill.r != now.fill.r || last_.fill.g != now.fill.g || last_.fill.b != now.fill.b)));
  const bool clampMoved = clampWas != clampNow;
  if (now.mode == CompositeMode::None || (!clampMoved && !fillMoved)) return {};
  // The clamp only reaches texels with some weight below full, and the fill only a colour mode's
  // unpainted texels and soft rims: a texel that is still the camera colour has no weight in the
  // colour and texture modes, so with the fill unchanged only the painted texels are redone.
  if (!fillMoved) {
    // A green mode weighs every texel by its green: the camera colour's own decides.
    if (PaintsByGreen(now.mode) && now.camera.g != 0 && now.camera.g != 255) return whole;
    return painted_;
  }
  // Every unpainted texel takes the fill. Outside the mask's box and the painted box a colour-only
  // part's texels are all the camera colour under a clear mask, so they all become one word.
  if (now.mode == CompositeMode::OnlyColor) {
    const engine::IntRect box = engine::IntRect::Union(painted_, MaskBox(*now.mask));
    if (box == whole) return whole;
    engine::PixelBuffer one(1, 1), clear(1, 1), word(1, 1);
    one.SetPixel(0, 0, now.camera);
    clear.SetPixel(0, 0, {0, 0, 0, 0});
    engine::CompositeParams params;
    params.cameraColor = now.camera;
    params.defaultColor = now.fallback;
    params.forceClamp = now.clamp;
    params.fillColor = now.fill;
    if (engine::Composite(one, clear, word, now.mode, params, one.bounds())) outside = WordAt(word.row(0));
    return outside ? box : whole;
  }
  return whole;  // the gaps of a colour-and-texture part take the mask's colour, clear or not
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
  const engine::IntRect whole = main->bounds();
  engine::IntRect rect = engine::IntRect::Intersect(pending_, whole);
  pending_ = {};
  Shading sameColours = last_;
  sameColours.clamp = now.clamp;
  sameColours.fill = now.fill;
  const bool fresh = !shadedOnce_ || !(sameColours == now);
  // Where the main texture is off the camera colour: the texels a clamp reaches.
  const uint32_t camera = engine::PackPixel(now.camera, engine::PixelFormat::RGBA32);
  const auto offCamera = [camera](uint32_t p) { return p != camera; };
  if (fresh) painted_ = BoxWhere(*main, whole, offCamera);
  else if (!rect.empty()) painted_ = engine::IntRect::Union(painted_, BoxWhere(*main, rect, offCamera));
  std::optional<uint32_t> outside;
  if (fresh) rect = whole;
  else if (!(now == last_)) rect = engine::IntRect::Union(rect, ShadingReach(now, outside));
  if (rect.empty()) {
    last_ = now;
    return {};
  }
  engine::CompositeParams params;
  params.cameraColor = now.camera;
  params.defaultColor = now.fallback;
  // The whole-part opacity is the vertex alpha, so fading a part never re-composites it.
  params.forceAlpha = 1.0f;
  params.forceClamp = now.clamp;
  params.fillColor = now.fill;
  // Color32 is laid out as RGBA bytes, the composite's output format.
  auto* dst = reinterpret_cast<uint8_t*>(screen_->mutablePixels());
  const size_t stride = static_cast<size_t>(w) * sizeof(engine::Color32);
  if (!engine::Composite(*main, *now.mask, dst, stride, now.mode, params, rect)) return {};
  if (outside) {
    // The rest of the part is one texel: rows above and below the box, and its two sides.
    const uint32_t o = *outside;
    const engine::Color32 texel{static_cast<uint8_t>(o), static_cast<uint8_t>(o >> 8), static_cast<uint8_t>(o >> 16),
                                static_cast<uint8_t>(o >> 24)};
    engine::Color32* pixels = screen_->mutablePixels();
    for (int y = 0; y < h; ++y) {
      engine::Color32* row = pixels + static_cast<size_t>(y) * w;
      if (y < rect.y || y >= rect.yMax()) {
        std::fill(row, row + w, texel);
      } else {
        std::fill(row, row + rect.x, texel);
        std::fill(row + rect.xMax(), row + w, texel);
      }
    }
    rect = whole;
  }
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
