// Lays rich text out for a label: picks a face per character, breaks lines at spaces within the
// box, orders right-to-left runs through fribidi (the bidi algorithm), places the lines by the
// alignment and pivot, and picks the largest size that fits when auto-sizing. Everything comes out
// in the label's local units; the shaping itself (joining, kerning) is HarfBuzz's, inside SDL_ttf.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextAlignment.h"

namespace engine {

struct TextLayoutSettings {
  float fontSize = 1;         // label units
  float pixelsPerUnit = 100;  // screen pixels per label unit the metrics are taken at
  Vec2 box{0, 0};             // the layout rectangle; 0 on an axis: unbounded there
  Vec2 pivot{0.5f, 0.5f};     // normalised within the box; the label's origin sits on it
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wordWrap = true;
  float lineSpacing = 0;     // extra gap between lines, in multiples of the font size
  bool rightToLeft = false;  // paragraphs' base direction; otherwise taken from the text
  bool autoSize = false;     // the largest size in [min, max] whose text fits the box
  float fontSizeMin = 0;
  float fontSizeMax = 0;
};

// One piece of one line shaped in one go: same face, style, script and direction.
struct TextRun {
  int begin = 0, end = 0;  // characters [begin, end) of the rich text, in logical order
  int face = 0;            // -1: an inline sprite
  uint16_t style = 0;
  TextDirection direction = TextDirection::LeftToRight;
  TextScript script = TextScript::Common;
  float size = 0;      // resolved font size, label units
  float x = 0;         // left edge, label units
  float baseline = 0;  // baseline y, label units (voffset not included)
  float width = 0;
  float ascent = 0, descent = 0;  // the face's, at this size
};

class TextLayout {
 public:
  static TextLayout Build(const RichText& text, Font* font, const TextLayoutSettings& settings);

  const std::vector<TextRun>& runs() const { return runs_; }
  float width() const { return width_; }
  float height() const { return height_; }
  // The size laid out at (the auto-size pick when auto-sizing).
  float fontSize() const { return fontSize_; }
  int lineCount() const { return lines_; }
  // The rectangle the text covers, in label units.
  Rect textRect() const { return textRect_; }

 private:
  friend class TextLayoutBuilder;
  std::vector<TextRun> runs_;
  float width_ = 0, height_ = 0, fontSize_ = 0;
  int lines_ = 0;
  Rect textRect_;
};

}  // namespace engine
