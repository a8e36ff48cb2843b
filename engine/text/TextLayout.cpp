/*
 * Turns rich text into positioned runs. Build makes one builder and calls Run once for a fixed
 * size, or repeatedly in a binary search when auto-sizing. Run splits the text at line breaks,
 * works out face, pixel size, bidi level and script for each paragraph's characters, breaks the
 * paragraph into lines, then places all the lines in the box. The builder works in pixels, and
 * Place converts to label units as it writes the result. Measuring reads info_, so a paragraph
 * must be analysed before its pieces are measured.
 */
#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {
namespace {
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000; }

// Sizes become whole pixels, so the size used can differ from the one asked for: 0.333 units at
// 100 pixels per unit is 33 pixels, or 0.33 units, if the limits allow 33.
int ToPixels(float units, float ppu) {
  return std::clamp(static_cast<int>(std::lround(units * ppu)), kMinFontPixelSize, kMaxFontPixelSize);
}

// Per character of a paragraph, what decides how it is shaped.
struct CharInfo {
  int face = 0;
  int px = 0;
  FriBidiLevel level = 0;
  TextScript script = TextScript::Common;
};

}  // namespace

class TextLayoutBuilder {
 public:
  // The text and settings are held by reference and must outlive the builder.
  TextLayoutBuilder(const RichText& text, Font* font, const TextLayoutSettings& s) : text_(text), font_(font), s_(s) {}

  // Expects a freshly constructed out, because Place appends runs without clearing it. The
  // builder's own state is reset here, which lets one builder try several sizes.
  void Run(float size, TextLayout& out) {
    size_ = size;
    ppu_ = s_.pixelsPerUnit > 0 ? s_.pixelsPerUnit : 1.0f;
    basePx_ = ToPixels(size, ppu_);
    maxWidth_ = (s_.wordWrap && s_.box.x > 0) ? s_.box.x * ppu_ : kUnbounded;
    info_.assign(text_.chars.size(), {});
    lines_.clear();
    size_t start = 0;
    // The index goes one past the last character to close the final paragraph. Empty text
    // therefore gives one empty line, and a trailing line break adds another.
    for (size_t i = 0; i <= text_.chars.size(); ++i) {
      if (i == text_.chars.size() || text_.chars[i].code == U'\n') {
        Paragraph(static_cast<int>(start), static_cast<int>(i));
        start = i + 1;
      }
    }
    Place(out);
  }

  bool Fits(const TextLayout& l) const {
    const float slack = 0.5f / ppu_;  // half a pixel, so rounding does not reject an exact fit
    return (s_.box.x <= 0 || l.width() <= s_.box.x + slack) && (s_.box.y <= 0 || l.height() <= s_.box.y + slack);
  }

 private:
  struct Line {
    int begin = 0, end = 0;
    std::vector<TextRun> runs;  // visual order, x relative to the line start, in pixels
    float width = 0, ascent = 0, descent = 0, skip = 0;
  };

  bool SameRun(int a, int b) const {
    const auto &ca = text_.chars[a], &cb = text_.chars[b];
    // A sprite is a run by itself, even beside another sprite.
    if (ca.sprite >= 0 || cb.sprite >= 0) return false;
    return info_[a].face == info_[b].face && ca.style == cb.style && info_[a].level == info_[b].level &&
           info_[a].script == info_[b].script;
  }

  // Width in pixels of [begin, end), which must be a single run, since face, size, level and
  // script are read from its first character. Text that cannot be opened or sized counts as zero
  // wide.
  float Measure(int begin, int end) {
    const auto& c = text_.chars[begin];
    if (c.sprite >= 0) {
      const auto& sp = text_.sprites[c.sprite];
      FontMetrics m = font_->Metrics(0, info_[begin].px);
      Vec2 sz = sp->size();
      // A sprite is as tall as the first face's ascent plus descent and keeps its proportions: a
      // 64 by 32 sprite in a 40 pixel line is 80 wide.
      return sz.y > 0 ? (m.ascent + m.descent) * sz.x / sz.y : 0;
    }
    std::u32string codes;
    for (int i = begin; i < end; ++i) codes.push_back(text_.chars[i].code);
    const auto& ci = info_[begin];
    TTF_Font* f = font_->Open(std::max(ci.face, 0), ci.px,
                              (ci.level & 1) ? TextDirection::RightToLeft : TextDirection::LeftToRight, ci.script);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, Utf8::Encode(codes).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
  }

  void Analyse(int begin, int end) {
    int n = end - begin;
    std::vector<FriBidiChar> codes(n);
    for (int i = 0; i < n; ++i) codes[i] = static_cast<FriBidiChar>(text_.chars[begin + i].code);
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    fribidi_get_bidi_types(codes.data(), n, types.data());
    fribidi_get_bracket_types(codes.data(), n, types.data(), brackets.data());
    // ON lets fribidi take the paragraph's direction from its text; RTL forces it. If fribidi
    // fails, the whole paragraph gets one level, 1 or 0, from the setting.
    FriBidiParType base = s_.rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
      std::fill(levels.begin(), levels.end(), s_.rightToLeft ? 1 : 0);
    TextScript last = TextScript::Common;
    for (int i = 0; i < n; ++i) {
      const auto& c = text_.chars[begin + i];
      auto& ci = info_[begin + i];
      ci.level = levels[i];
      // A character no face has is drawn with the first face's missing-glyph box.
      ci.face = c.sprite >= 0 ? -1 : std::max(0, font_->FaceFor(c.code));
      ci.px = ToPixels(text_.styles[c.style].Resolve(size_), ppu_);
      ci.script = ScriptOf(c.code);
      // Digits, spaces and punctuation without a script of their own join the script before them,
      // so they do not split a run.
      if (ci.script == TextScript::Common) ci.script = last;
      else last = ci.script;
    }
    // Neutrals before the first letter take the script that follows them.
    TextScript next = TextScript::Latin;
    for (int i = n - 1; i >= 0; --i) {
      auto& ci = info_[begin + i];
      if (ScriptOf(text_.chars[begin + i].code) != TextScript::Common) next = ci.script;
      else if (ci.script == TextScript::Common) ci.script = next;
    }
    // A space shaped with its neighbours' face keeps runs whole; a face without spaces is rare.
    for (int i = 0; i < n; ++i) {
      auto& ci = info_[begin + i];
      // Going forward hands one face along a whole stretch of spaces. Sprites are left out on both
      // sides because their face of -1 would mark the space as a sprite.
      if (IsSpace(text_.chars[begin + i].code) && ci.face >= 0 && i > 0 && info_[begin + i - 1].face >= 0)
        ci.face = info_[begin + i - 1].face;
    }
  }

  // Greedy breaking at spaces; a word wider than the box is broken between characters.
  void Paragraph(int begin, int end) {
    if (begin == end) {
      AddLine(begin, end);
      return;
    }
    Analyse(begin, end);
    int lineStart = begin;
    float lineWidth = 0;
    bool hasWord = false;
    int i = begin;
    while (i < end) {
      bool space = IsSpace(text_.chars[i].code);
      int j = i;
      while (j < end && IsSpace(text_.chars[j].code) == space) ++j;
      float w = MeasurePieces(i, j);
      // Spaces add width but do not start a new line themselves; the next word decides, and
      // AddLine trims those left at the end. With a limit of 100, a word of 60, a space of 10 and
      // a word of 50 make 120, so the second word starts a new line.
      if (space) {
        lineWidth += w;
        i = j;
        continue;
      }
      if (hasWord && lineWidth + w > maxWidth_) {
        AddLine(lineStart, i);
        lineStart = i;
        lineWidth = 0;
        hasWord = false;
      }
      // True here when the word is too wide for the room left even after any break above. With no
      // width limit maxWidth_ is infinite, so neither test succeeds.
      if (lineWidth + w > maxWidth_) {
        for (int k = i; k < j; ++k) {
          float cw = Measure(k, k + 1);
          // Requiring k > lineStart keeps at least one character on each line, so one wider than
          // the box cannot produce empty lines. It also keeps the k - 1 lookup in CanBreakBefore
          // within the text.
          if (lineWidth + cw > maxWidth_ && k > lineStart && CanBreakBefore(k)) {
            AddLine(lineStart, k);
            lineStart = k;
            lineWidth = 0;
          }
          lineWidth += cw;
        }
      } else {
        lineWidth += w;
      }
      hasWord = true;
      i = j;
    }
    AddLine(lineStart, end);
  }

  // A mark belongs to the letter before it, and a virama joins the letters on both sides.
  bool CanBreakBefore(int k) const {
    return !IsCombiningMark(text_.chars[k].code) && text_.chars[k - 1].code != 0x094D;
  }

  float MeasurePieces(int begin, int end) {
    float w = 0;
    int a = begin;
    for (int k = begin + 1; k <= end; ++k) {
      if (k == end || !SameRun(k - 1, k)) {
        w += Measure(a, k);
        a = k;
      }
    }
    return w;
  }

  // Spaces at a line's end take no room: the line breaks there or the paragraph ends.
  void AddLine(int begin, int end) {
    while (end > begin && IsSpace(text_.chars[end - 1].code)) --end;
    Line line;
    line.begin = begin;
    line.end = end;
    // A line with nothing left after trimming still needs height, so it takes the first face's
    // metrics at the base size.
    FontMetrics base = font_->Metrics(0, basePx_);
    line.ascent = static_cast<float>(base.ascent);
    line.descent = static_cast<float>(base.descent);
    line.skip = static_cast<float>(base.lineSkip);
    if (end > begin) {
      line.ascent = line.descent = line.skip = 0;
      int a = begin;
      for (int k = begin + 1; k <= end; ++k) {
        if (k < end && SameRun(k - 1, k)) continue;
        TextRun r;
        const auto& ci = info_[a];
        const auto& style = text_.styles[text_.chars[a].style];
        r.begin = a;
        r.end = k;
        r.face = ci.face;
        r.style = text_.chars[a].style;
        r.direction = (ci.level & 1) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        r.script = ci.script;
        r.size = ci.px / ppu_;
        r.width = Measure(a, k);
        FontMetrics m = font_->Metrics(std::max(r.face, 0), ci.px);
        r.ascent = static_cast<float>(m.ascent);
        r.descent = static_cast<float>(m.descent);
        float voff = style.voffset * ppu_;
        // A raised run needs more room above and less below: ascent 30, descent 10 and an offset
        // of 12 give 42 and 0, as the line's values start at zero. The run itself keeps the face's
        // plain metrics.
        line.ascent = std::max(line.ascent, m.ascent + voff);
        line.descent = std::max(line.descent, m.descent - voff);
        line.skip = std::max(line.skip, static_cast<float>(m.lineSkip));
        line.runs.push_back(r);
        // Kept parallel to line.runs; Reorder swaps both together, and the list is emptied before
        // the next line.
        levels_.push_back(ci.level);
        a = k;
      }
      Reorder(line.runs);
      float pen = 0;
      for (auto& r : line.runs) {
        r.x = pen;
        pen += r.width;
      }
      line.width = pen;
    }
    levels_.clear();
    lines_.push_back(std::move(line));
  }

  // The bidi algorithm's rule L2 over whole runs: from the highest level down to the lowest odd
  // one, reverse every stretch of runs at that level or above.
  void Reorder(std::vector<TextRun>& runs) {
    if (levels_.empty()) return;
    FriBidiLevel hi = *std::max_element(levels_.begin(), levels_.end());
    // Starting above the highest level means a line with no odd level skips the loop and keeps its
    // order. For runs A B C at levels 1 2 2, level 2 gives A C B and level 1 then gives B C A.
    FriBidiLevel lowOdd = hi + 1;
    for (auto l : levels_)
      if ((l & 1) && l < lowOdd) lowOdd = l;
    for (int lvl = hi; lvl >= lowOdd; --lvl) {
      size_t i = 0;
      while (i < runs.size()) {
        if (levels_[i] < lvl) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < runs.size() && levels_[j] >= lvl) ++j;
        std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
        std::reverse(levels_.begin() + static_cast<long>(i), levels_.begin() + static_cast<long>(j));
        i = j;
      }
    }
  }

  void Place(TextLayout& out) {
    float gap = s_.lineSpacing * basePx_;
    float width = 0, height = 0;
    std::vector<float> baselines;
    float y = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
      const auto& l = lines_[i];
      // Baselines count down from the block's top at 0, y pointing up. Two lines of ascent 30,
      // descent 10 and skip 45 without a gap sit at -30 and -75, for a height of 85.
      y = i == 0 ? -l.ascent : y - (l.skip + gap);
      baselines.push_back(y);
      width = std::max(width, l.width);
    }
    if (!lines_.empty()) height = -(y - lines_.back().descent);
    float boxW = std::max(s_.box.x, 0.0f) * ppu_, boxH = std::max(s_.box.y, 0.0f) * ppu_;
    float hf = HorizontalFactor(s_.alignment), vf = VerticalFactor(s_.alignment);
    // The box's top edge relative to the pivot, lowered by the alignment's share of the spare
    // height. With a 200 box, pivot 0.5, height 80 and middle alignment, 100 - 60 = 40, so the
    // text spans 40 to -40. On an unbounded axis the box is 0 and the alignment alone places the
    // text around the origin.
    float top = (1 - s_.pivot.y) * boxH - (boxH - height) * vf;
    float left = -s_.pivot.x * boxW;
    float blockLeft = left + (boxW - width) * hf;
    for (size_t i = 0; i < lines_.size(); ++i) {
      const auto& l = lines_[i];
      float lx = left + (boxW - l.width) * hf;
      // Copied by value, so the conversion to label units leaves the line's pixel values alone.
      for (auto r : l.runs) {
        r.x = (lx + r.x) / ppu_;
        r.baseline = (top + baselines[i]) / ppu_;
        r.width /= ppu_;
        r.ascent /= ppu_;
        r.descent /= ppu_;
        out.runs_.push_back(r);
      }
    }
    out.width_ = width / ppu_;
    out.height_ = height / ppu_;
    out.fontSize_ = basePx_ / ppu_;
    out.lines_ = static_cast<int>(lines_.size());
    out.textRect_ = {blockLeft / ppu_, (top - height) / ppu_, width / ppu_, height / ppu_};
  }

  const RichText& text_;
  Font* font_;
  const TextLayoutSettings& s_;
  float size_ = 0, ppu_ = 1, maxWidth_ = kUnbounded;
  int basePx_ = 1;
  std::vector<CharInfo> info_;
  std::vector<Line> lines_;
  std::vector<FriBidiLevel> levels_;
};

TextLayout TextLayout::Build(const RichText& text, Font* font, const TextLayoutSettings& settings) {
  TextLayout out;
  // Without a font the result is empty, with no runs and zero lines.
  if (!font) return out;
  TextLayoutBuilder b(text, font, settings);
  bool bounded = settings.box.x > 0 || settings.box.y > 0;
  // With no bounded axis there is nothing to fit against, so auto-sizing falls back to fontSize.
  if (!settings.autoSize || !bounded) {
    b.Run(settings.fontSize, out);
    return out;
  }
  // Sizes are whole pixels on screen, so the search runs over pixel sizes.
  float ppu = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 1.0f;
  int lo = ToPixels(std::min(settings.fontSizeMin, settings.fontSizeMax), ppu);
  int hi = ToPixels(std::max(settings.fontSizeMin, settings.fontSizeMax), ppu);
  TextLayout best;
  // The smallest size is tried first and is returned even when it overflows the box.
  b.Run(lo / ppu, best);
  if (b.Fits(best)) {
    while (lo < hi) {
      // Rounding up makes lo = mid advance when the two are neighbours; rounding down would loop
      // forever. From 10 to 20 with 16 the largest fit, it tries 15, 18, 16 and 17. The search
      // relies on larger sizes not fitting once a smaller one fails.
      int mid = (lo + hi + 1) / 2;
      TextLayout trial;
      b.Run(mid / ppu, trial);
      if (b.Fits(trial)) {
        lo = mid;
        best = std::move(trial);
      } else {
        hi = mid - 1;
      }
    }
  }
  return best;
}

}  // namespace engine
