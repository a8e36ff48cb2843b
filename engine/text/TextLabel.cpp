#include "engine/text/TextLabel.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FrameReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {
// While a label's on-screen size keeps changing (a scale tween) its texture is re-made only when
// it is this far off; once the size holds still for a frame it is re-made at the exact size.
constexpr float kRescaleRatio = 1.5f;
// Below this a label is too small to read; it is rasterised no finer than this.
constexpr float kMinRasterPixelsPerUnit = 4.0f;
// Runs are packed in rows no wider than this, well inside any GPU's texture limit.
constexpr int kMaxTextureWidth = 2048;
// Well under what any GL driver uploads in one texture.
constexpr int kMaxTextureHeight = 4096;
// Transparent pixels between packed runs, so filtering never pulls in a neighbour.
constexpr int kPadding = 1;

float CameraPixelsPerUnit(const Camera& c) {
  float h = c.HalfHeight();
  return h > 0 ? c.pixelHeight() / (2 * h) : kDefaultPixelsPerUnit;
}

// Alpha of a rendered run as 8-bit coverage, top row first.
bool Coverage(SDL_Surface* s, std::vector<uint8_t>& out) {
  SDL_Surface* argb =
      s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  out.resize(static_cast<size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) out[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  if (argb != s) SDL_FreeSurface(argb);
  return true;
}

struct Piece {
  Rect local;
  int w = 0, h = 0, x = 0, y = 0;  // y: from the texture's top
  std::vector<uint8_t> alpha;
  uint16_t style = 0;
};
}  // namespace

TextLabel::TextLabel() { settings_.fontSize = kDefaultFontSize; }
TextLabel::~TextLabel() = default;

void TextLabel::MarkLayoutDirty() {
  layoutDirty_ = true;
  rasterDirty_ = true;
}

void TextLabel::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  MarkLayoutDirty();
}

const std::shared_ptr<Font>& TextLabel::font() const {
  if (!font_) font_ = Font::Get(kMainFontId);
  return font_;
}

void TextLabel::SetFont(std::shared_ptr<Font> font) {
  if (font == font_) return;
  font_ = std::move(font);
  MarkLayoutDirty();
}

void TextLabel::SetFontId(const std::string& id) { SetFont(Font::Get(id)); }

#define TP_SET_LAYOUT(field, value)         \
  do {                                      \
    if (settings_.field == (value)) return; \
    settings_.field = (value);              \
    MarkLayoutDirty();                      \
  } while (false)

void TextLabel::SetFontSize(float size) { TP_SET_LAYOUT(fontSize, size); }
void TextLabel::SetAutoSize(bool on) { TP_SET_LAYOUT(autoSize, on); }
void TextLabel::SetFontSizeMin(float size) { TP_SET_LAYOUT(fontSizeMin, size); }
void TextLabel::SetFontSizeMax(float size) { TP_SET_LAYOUT(fontSizeMax, size); }
void TextLabel::SetAlignment(TextAlignment a) { TP_SET_LAYOUT(alignment, a); }
void TextLabel::SetWordWrap(bool on) { TP_SET_LAYOUT(wordWrap, on); }
void TextLabel::SetLineSpacing(float spacing) { TP_SET_LAYOUT(lineSpacing, spacing); }
void TextLabel::SetSize(Vec2 box) { TP_SET_LAYOUT(box, box); }
void TextLabel::SetPivot(Vec2 pivot) { TP_SET_LAYOUT(pivot, pivot); }
void TextLabel::SetRightToLeft(bool on) { TP_SET_LAYOUT(rightToLeft, on); }

#undef TP_SET_LAYOUT

void TextLabel::SetMaxVisibleCharacters(int count) {
  count = std::max(count, 0);
  if (count == maxVisible_) return;
  maxVisible_ = count;
  rasterDirty_ = true;
}

void TextLabel::SetSpriteAtlas(std::shared_ptr<TextSpriteAtlas> atlas) {
  if (atlas == atlas_) return;
  atlas_ = std::move(atlas);
  MarkLayoutDirty();
}

float TextLabel::LayoutPixelsPerUnit() const {
  if (lastCameraPpu_ > 0) return lastCameraPpu_;
  if (Camera* main = Camera::Main()) return CameraPixelsPerUnit(*main);
  return kDefaultPixelsPerUnit;
}

void TextLabel::EnsureLayout(float pixelsPerUnit) const {
  if (!layoutDirty_ && settings_.pixelsPerUnit == pixelsPerUnit) return;
  const auto* atlas = atlas_ ? atlas_.get() : TextSpriteAtlas::Default().get();
  if (layoutDirty_) rich_ = RichText::Parse(text_, atlas);
  settings_.pixelsPerUnit = pixelsPerUnit;
  layout_ = TextLayout::Build(rich_, font().get(), settings_);
  layoutDirty_ = false;
  ++layoutBuilds_;
}

int TextLabel::characterCount() const {
  EnsureLayout(LayoutPixelsPerUnit());
  return static_cast<int>(
      std::count_if(rich_.chars.begin(), rich_.chars.end(), [](const RichChar& c) { return c.code != U'\n'; }));
}

float TextLabel::renderedWidth() const {
  EnsureLayout(LayoutPixelsPerUnit());
  return layout_.width();
}

float TextLabel::renderedHeight() const {
  EnsureLayout(LayoutPixelsPerUnit());
  return layout_.height();
}

float TextLabel::renderedFontSize() const {
  EnsureLayout(LayoutPixelsPerUnit());
  return layout_.fontSize();
}

Rect TextLabel::textRect() const {
  EnsureLayout(LayoutPixelsPerUnit());
  return layout_.textRect();
}

int TextLabel::lineCount() const {
  EnsureLayout(LayoutPixelsPerUnit());
  return layout_.lineCount();
}

bool TextLabel::NeedsRaster(float wanted) {
  if (rasterDirty_ || rasterPpu_ <= 0) return true;
  bool settled = wanted == lastWantedPpu_;
  lastWantedPpu_ = wanted;
  if (settled) return wanted != rasterPpu_;
  float ratio = wanted / rasterPpu_;
  return ratio > kRescaleRatio || ratio < 1 / kRescaleRatio;
}

void TextLabel::Rasterise(float ppu) {
  rasterDirty_ = false;
  rasteredLayout_ = layoutBuilds_;
  rasterPpu_ = ppu;
  lastWantedPpu_ = ppu;
  ++rasterBuilds_;
  quads_.clear();
  Font* f = font().get();
  // Visible-character index of each character, as maxVisibleCharacters counts them.
  std::vector<int> visible(rich_.chars.size());
  int count = 0;
  for (size_t i = 0; i < rich_.chars.size(); ++i) {
    visible[i] = count;
    if (rich_.chars[i].code != U'\n') ++count;
  }
  std::vector<Piece> pieces;
  for (const auto& run : layout_.runs()) {
    int end = run.begin;
    while (end < run.end && visible[end] < maxVisible_) ++end;
    if (end == run.begin) continue;
    const auto& style = rich_.styles[run.style];
    if (run.face < 0) {
      Quad q;
      q.sprite = rich_.chars[run.begin].sprite;
      q.style = run.style;
      float bottom = run.baseline - run.descent + style.voffset;
      q.local = {run.x, bottom, run.width, run.ascent + run.descent};
      quads_.push_back(q);
      continue;
    }
    std::u32string codes;
    for (int i = run.begin; i < end; ++i) codes.push_back(rich_.chars[i].code);
    int px = std::clamp(static_cast<int>(std::lround(run.size * ppu)), kMinFontPixelSize, kMaxFontPixelSize);
    TTF_Font* ttf = f ? f->Open(run.face, px, run.direction, run.script) : nullptr;
    if (!ttf) continue;
    FrameReport::Scope work("text render");
    SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, Utf8::Encode(codes).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;  // only whitespace, or nothing the face can draw
    Piece p;
    p.w = s->w;
    p.h = s->h;
    p.style = run.style;
    bool ok = Coverage(s, p.alpha);
    SDL_FreeSurface(s);
    if (!ok || p.w <= 0 || p.h <= 0) continue;
    float w = p.w / ppu, h = p.h / ppu;
    // The shaped run comes out in visual order; a right-to-left run cut short keeps its right end.
    float x = run.direction == TextDirection::RightToLeft && end < run.end ? run.x + run.width - w : run.x;
    float top = run.baseline + style.voffset + TTF_FontAscent(ttf) / ppu;
    p.local = {x, top - h, w, h};
    pieces.push_back(std::move(p));
  }
  // Shelf packing, row by row.
  int texW = 1, rowX = 0, rowY = 0, rowH = 0;
  for (auto& p : pieces) {
    if (rowX > 0 && rowX + p.w > kMaxTextureWidth) {
      rowY += rowH + kPadding;
      rowX = rowH = 0;
    }
    p.x = rowX;
    p.y = rowY;
    rowX += p.w + kPadding;
    rowH = std::max(rowH, p.h);
    texW = std::max(texW, std::min(rowX, kMaxTextureWidth));
  }
  int texH = std::max(1, rowY + rowH);
  if (!texture_) texture_ = Texture::Create(texW, texH);
  else texture_->Reinitialize(texW, texH);
  Color32* px = texture_->mutablePixels();
  for (const auto& p : pieces) {
    for (int y = 0; y < p.h; ++y) {
      int row = texH - 1 - (p.y + y);
      for (int x = 0; x < std::min(p.w, texW - p.x); ++x)
        px[static_cast<size_t>(row) * texW + p.x + x] = {255, 255, 255, p.alpha[static_cast<size_t>(y) * p.w + x]};
    }
    Quad q;
    q.local = p.local;
    q.style = p.style;
    // A run wider than the texture keeps what fits rather than asking for texels past its edge.
    const int shown = std::min(p.w, texW - p.x);
    if (shown < p.w) q.local.width *= static_cast<float>(shown) / static_cast<float>(p.w);
    q.uv0 = {static_cast<float>(p.x) / texW, static_cast<float>(texH - p.y - p.h) / texH};
    q.uv1 = {static_cast<float>(p.x + shown) / texW, static_cast<float>(texH - p.y) / texH};
    quads_.push_back(q);
  }
  texture_->MarkDirty();
}

void TextLabel::Draw(DrawList& list) {
  if (color_.a <= 0 || text_.empty()) return;
  float cameraPpu = CameraPixelsPerUnit(list.camera());
  lastCameraPpu_ = cameraPpu;
  EnsureLayout(cameraPpu);
  if (rasteredLayout_ != layoutBuilds_) rasterDirty_ = true;
  Vec3 scale = transform()->lossyScale();
  float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
  if (s <= 0) return;
  float wanted = std::max(cameraPpu * s, kMinRasterPixelsPerUnit);
  // The floor must not make a long line wider than one texture row (a label on a canvas, whose
  // units are under a pixel each, is the case): past it the line would be cut off or not drawn.
  if (float w = layout_.width(); w > 0 && wanted * w > kMaxTextureWidth)
    wanted = std::max(cameraPpu * s, kMaxTextureWidth * 0.9f / w);
  // Likewise a tall text (a log of many lines) must not ask for a texture taller than one upload.
  if (float h = layout_.height(); h > 0 && wanted * h > kMaxTextureHeight)
    wanted = std::max(cameraPpu * s, kMaxTextureHeight * 0.9f / h);
  if (NeedsRaster(wanted)) Rasterise(wanted);
  const Mat4& m = transform()->localToWorld();
  for (const auto& q : quads_) {
    const auto& style = rich_.styles[q.style];
    Color c = style.hasColor ? style.color.WithAlpha(style.color.a * color_.a) : color_;
    Texture* tex = texture_.get();
    Vec2 uv0 = q.uv0, uv1 = q.uv1;
    if (q.sprite >= 0) {
      const auto& sp = rich_.sprites[q.sprite];
      tex = sp->texture().get();
      uv0 = sp->uvMin();
      uv1 = sp->uvMax();
      c = Color::White().WithAlpha(color_.a);  // inline sprites keep their own colours
    }
    Color32 tint = Color32::From(c);
    float x0 = q.local.x, y0 = q.local.y, x1 = q.local.xMax(), y1 = q.local.yMax();
    RenderVertex v[4] = {
        {m.MultiplyPoint({x0, y0, 0}), tint, {uv0.x, uv0.y}},
        {m.MultiplyPoint({x1, y0, 0}), tint, {uv1.x, uv0.y}},
        {m.MultiplyPoint({x1, y1, 0}), tint, {uv1.x, uv1.y}},
        {m.MultiplyPoint({x0, y1, 0}), tint, {uv0.x, uv1.y}},
    };
    list.AddQuad(tex, v);
  }
}

Bounds TextLabel::bounds() const {
  Rect r = textRect();
  Vec2 box = settings_.box;
  float bx0 = -settings_.pivot.x * box.x, by0 = -settings_.pivot.y * box.y;
  float x0 = std::min(r.x, bx0), y0 = std::min(r.y, by0);
  float x1 = std::max(r.xMax(), bx0 + box.x), y1 = std::max(r.yMax(), by0 + box.y);
  const Mat4& m = transform()->localToWorld();
  Bounds b{m.MultiplyPoint({x0, y0, 0}), {}};
  b.Encapsulate(m.MultiplyPoint({x1, y0, 0}));
  b.Encapsulate(m.MultiplyPoint({x1, y1, 0}));
  b.Encapsulate(m.MultiplyPoint({x0, y1, 0}));
  return b;
}

}  // namespace engine
