// A text label in the world: rich text in one of the app's fonts, laid out in a box and drawn as
// one cached texture that is rendered again only when the text or its style changes, or when the
// label settles at a new on-screen pixel size (glyphs are rasterised at the size they are seen).
// Colour and alpha are vertex tints, so fades and colour tweens never re-render.
#pragma once
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSpriteAtlas.h"

namespace engine {

constexpr float kDefaultFontSize = 0.5f;  // label units (world units at scale 1)
constexpr int kAllCharactersVisible = INT_MAX;

class TextLabel : public Renderable {
 public:
  TextLabel();
  ~TextLabel() override;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);

  // The font; by default (and whenever none is set) the main font.
  const std::shared_ptr<Font>& font() const;
  void SetFont(std::shared_ptr<Font> font);
  // The font "Fonts/{id}"; an unknown id logs and gives the main font.
  void SetFontId(const std::string& id);

  float fontSize() const { return settings_.fontSize; }
  void SetFontSize(float size);
  bool autoSize() const { return settings_.autoSize; }
  void SetAutoSize(bool on);
  float fontSizeMin() const { return settings_.fontSizeMin; }
  void SetFontSizeMin(float size);
  float fontSizeMax() const { return settings_.fontSizeMax; }
  void SetFontSizeMax(float size);

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  TextAlignment alignment() const { return settings_.alignment; }
  void SetAlignment(TextAlignment a);
  bool wordWrap() const { return settings_.wordWrap; }
  void SetWordWrap(bool on);
  // Extra gap between lines, in multiples of the font size.
  float lineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float spacing);
  // The layout box in label units; 0 on an axis leaves that axis unbounded.
  Vec2 size() const { return settings_.box; }
  void SetSize(Vec2 box);
  // Where the object's origin sits in the box, normalised (0.5, 0.5 is its centre).
  Vec2 pivot() const { return settings_.pivot; }
  void SetPivot(Vec2 pivot);
  // Paragraphs run right to left (Arabic); otherwise their direction comes from the text.
  bool isRightToLeftText() const { return settings_.rightToLeft; }
  void SetRightToLeft(bool on);

  // Characters past this count (tags not counted, line breaks not counted) are not drawn; the
  // layout stays as if all were there.
  int maxVisibleCharacters() const { return maxVisible_; }
  void SetMaxVisibleCharacters(int count);
  // How many characters the text shows when all are visible.
  int characterCount() const;

  // Null: the default atlas.
  void SetSpriteAtlas(std::shared_ptr<TextSpriteAtlas> atlas);

  // Measured from the current text and style, laid out now if needed; label units.
  float renderedWidth() const;
  float renderedHeight() const;
  // The font size the text is laid out at (the auto-size pick when auto-sizing).
  float renderedFontSize() const;
  Rect textRect() const;
  int lineCount() const;

  // The cached texture, and how many times layout and rasterisation ran (checks, measurements).
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  int layoutBuilds() const { return layoutBuilds_; }
  int rasterBuilds() const { return rasterBuilds_; }

  void Draw(DrawList& list) override;
  Bounds bounds() const override;

 private:
  struct Quad {
    Rect local;  // label units
    Vec2 uv0, uv1;
    uint16_t style = 0;
    int sprite = -1;  // an inline sprite: drawn from its own texture
  };

  void MarkLayoutDirty();
  void EnsureLayout(float pixelsPerUnit) const;
  float LayoutPixelsPerUnit() const;
  void Rasterise(float pixelsPerUnit);
  bool NeedsRaster(float wanted);

  std::string text_;
  mutable std::shared_ptr<Font> font_;
  mutable TextLayoutSettings settings_;
  Color color_ = Color::White();
  int maxVisible_ = kAllCharactersVisible;
  std::shared_ptr<TextSpriteAtlas> atlas_;

  mutable RichText rich_;
  mutable TextLayout layout_;
  mutable bool layoutDirty_ = true;
  mutable int layoutBuilds_ = 0;
  float lastCameraPpu_ = 0;

  std::shared_ptr<Texture> texture_;
  std::vector<Quad> quads_;
  bool rasterDirty_ = true;
  float rasterPpu_ = 0;
  float lastWantedPpu_ = 0;
  int rasterBuilds_ = 0;
  int rasteredLayout_ = -1;  // the layout build the texture shows
};

}  // namespace engine
