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

bool FillsGaps(CompositeMode m) { return m == CompositeMode::OnlyColor || m == CompositeMode::ColorAndTexture; }
bool PaintsByGreen(CompositeMode m) { return m == CompositeMode::AlphaToTexture || m == CompositeMode::TextureToAlpha; }

// Runs closer than this are one run: a few texels composited for nothing cost less than a call.
constexpr int kRunGap = 8;
constexpr int kRunBlock = 16;

// The runs of rows [from, to) where `reached` holds. It is branch-free, so a block of texels is
// tested in one vector pass and a block with none reached is skipped.
template <typename Row, typename Reached>
void FindRunsIn(const engine::PixelBuffer& main, int from, int to, std::vector<Row>& runs, Reached reached) {
  const int w = main.width();
  for (int y = from; y < to; ++y) {
    Row& row = runs[static_cast<size_t>(y)];
    row.clear();
    const uint8_t* px = main.row(y);
    for (int x = 0; x < w;) {
      if (x + kRunBlock <= w) {
        uint32_t any = 0;
        for (int i = 0; i < kRunBlock; ++i) any |= reached(WordAt(px + static_cast<size_t>(x + i) * 4));
        if (!any) {
          x += kRunBlock;
          continue;
        }
      }
      for (const int end = std::min(w, x + kRunBlock); x < end; ++x) {
        if (!reached(WordAt(px + static_cast<size_t>(x) * 4))) continue;
        if (!row.empty() && x - row.back().end <= kRunGap) row.back().end = x + 1;
        else row.push_back({x, x + 1});
      }
    }
  }
}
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

// From the formulas: the clamp moves a weight strictly between 0 and 255 (a colour or texture
// mode's texel off the camera colour whose alpha is neither 0 nor 255, a green mode's texel whose
// green is neither), and the fill moves a colour mode's unpainted texels and every painted texel
// short of opaque. Every other texel composites the same at any clamp and fill.
PaintingQuad::Reach PaintingQuad::ReachOf(const Shading& now) const {
  using engine::pixel::Div255;
  if (now.mode == CompositeMode::None) return Reach::Nothing;
  const uint32_t clampWas = engine::ToByte(last_.clamp), clampNow = engine::ToByte(now.clamp);
  const uint32_t strengthWas = Div255(uint32_t{last_.fill.a} * clampWas),
                 strengthNow = Div255(uint32_t{now.fill.a} * clampNow);
  const bool fillRgbMoved = last_.fill.r != now.fill.r || last_.fill.g != now.fill.g || last_.fill.b != now.fill.b;
  const bool fillMoved =
      FillsGaps(now.mode) && (strengthWas != strengthNow || ((strengthNow != 0 || strengthWas != 0) && fillRgbMoved));
  if (fillMoved) return Reach::WeightedOrFilled;
  return clampWas != clampNow ? Reach::Weighted : Reach::Nothing;
}

void PaintingQuad::FindRuns(const engine::PixelBuffer& main, CompositeMode mode, Reach reach, engine::Color32 camera) {
  const int h = main.height();
  // Runs found for the fill hold those for the clamp alone, so they serve both.
  if (static_cast<int>(runs_.size()) != h || (reach == Reach::WeightedOrFilled && runsFor_ != reach)) {
    runs_.assign(static_cast<size_t>(h), {});
    runsFor_ = reach;
    staleFrom_ = 0, staleTo_ = h;
  }
  const uint32_t k = engine::PackPixel(camera, engine::PixelFormat::RGBA32);
  const int from = std::max(staleFrom_, 0), to = std::min(staleTo_, h);
  if (PaintsByGreen(mode)) {
    FindRunsIn(main, from, to, runs_, [](uint32_t p) {
      const uint32_t g = (p >> 8) & 255;
      return static_cast<uint32_t>(g != 0) & static_cast<uint32_t>(g != 255);
    });
  } else if (runsFor_ == Reach::WeightedOrFilled) {
    FindRunsIn(main, from, to, runs_,
               [k](uint32_t p) { return static_cast<uint32_t>(p == k) | static_cast<uint32_t>((p >> 24) != 255); });
  } else {
    FindRunsIn(main, from, to, runs_, [k](uint32_t p) {
      const uint32_t a = p >> 24;
      return static_cast<uint32_t>(p != k) & static_cast<uint32_t>(a != 0) & static_cast<uint32_t>(a != 255);
    });
  }
  staleFrom_ = staleTo_ = 0;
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
  Shading sameValues = last_;
  sameValues.clamp = now.clamp;
  sameValues.fill = now.fill;
  // A new texture, mask, mode or colour: everything, and every run found again.
  if (!shadedOnce_ || !(sameValues == now)) {
    rect = whole;
    runs_.clear();
  }
  // The rows just painted hold new texels; their runs are found again when next needed.
  if (!rect.empty()) {
    const bool none = staleFrom_ >= staleTo_;
    staleFrom_ = none ? rect.y : std::min(staleFrom_, rect.y);
    staleTo_ = none ? rect.yMax() : std::max(staleTo_, rect.yMax());
  }
  const Reach reach = shadedOnce_ && rect != whole ? ReachOf(now) : Reach::Nothing;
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
  if (!rect.empty() && !engine::Composite(*main, *now.mask, dst, stride, now.mode, params, rect)) return {};
  if (reach != Reach::Nothing) {
    FindRuns(*main, now.mode, reach, now.camera);
    for (int y = 0; y < h; ++y)
      for (const Run& r : runs_[static_cast<size_t>(y)]) {
        const engine::IntRect run{r.x, y, r.end - r.x, 1};
        engine::Composite(*main, *now.mask, dst, stride, now.mode, params, run);
        rect = engine::IntRect::Union(rect, run);
      }
  }
  last_ = now;
  shadedOnce_ = true;
  if (rect.empty()) return {};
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
