// Label text with its rich-text tags read out: `<color=#RRGGBB>` (or #RRGGBBAA), `<size=N>` (label
// units) or `<size=N%>`, `<voffset=N>` (label units, up), `<sprite name="...">`, and their closing
// tags. What is not a tag we know is shown as text, with a log line.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class TextSpriteAtlas;

// The object replacement character stands for an inline sprite in the character stream.
constexpr char32_t kSpriteCharacter = 0xFFFC;

struct RichTextStyle {
  bool hasColor = false;
  Color color = Color::White();
  float size = 0;  // label units; 0: the label's size times `sizeScale`
  float sizeScale = 1;
  float voffset = 0;  // label units
  bool operator==(const RichTextStyle&) const = default;
  float Resolve(float baseSize) const { return size > 0 ? size : baseSize * sizeScale; }
};

struct RichChar {
  char32_t code = 0;
  uint16_t style = 0;
  int16_t sprite = -1;  // index into RichText::sprites for kSpriteCharacter
};

struct RichText {
  std::vector<RichChar> chars;
  std::vector<RichTextStyle> styles{RichTextStyle{}};
  std::vector<std::shared_ptr<Sprite>> sprites;

  // `atlas` resolves sprite names; null means none can be found. Problems are logged, never thrown.
  static RichText Parse(std::string_view text, const TextSpriteAtlas* atlas);
};

}  // namespace engine
