/*
 * Turns label text into characters that each carry an index into a style table and, for inline
 * sprites, one into a sprite table. Parse decodes the UTF-8 and looks for tags; the parser keeps
 * one stack per attribute. After each tag it accepts, the open entries are combined into a style
 * number, which is stamped on the characters that follow. A bracketed piece it doesn't accept
 * stays in the output as ordinary characters.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/TextSpriteAtlas.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {
// Styles are indexed by 16 bits; a text with more distinct spans keeps using the last one.
constexpr size_t kMaxStyles = 0xFFFF;
// Sprite indices are stored as int16_t with -1 for none, so the highest index used is 0x7FFE.
constexpr size_t kMaxSprites = 0x7FFF;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

std::optional<float> Number(std::string_view s) {
  std::string text(Trim(s));
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // strtof stops at the first character it can't use; demanding that it reached the end refuses
  // "12px".
  if (end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

// The stacks are independent, so tags needn't be closed in nesting order: after
// <color=#FF0000><size=20></color> the size still holds.
class Parser {
 public:
  Parser(const TextSpriteAtlas* atlas, RichText& out) : atlas_(atlas), out_(out) {}

  // True when `tag` (the text between < and >) was a tag we act on.
  bool Apply(std::string_view tag) {
    if (tag.empty()) return false;
    bool closing = tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    size_t eq = tag.find('=');
    size_t sp = tag.find(' ');
    // npos is the largest value, so the minimum also works when '=' or the space is absent.
    // "size=20" splits into "size" and "=20".
    size_t nameEnd = std::min(eq, sp);
    std::string name = Lower(Trim(tag.substr(0, nameEnd)));
    std::string_view value = nameEnd == std::string_view::npos ? std::string_view{} : tag.substr(nameEnd);
    if (closing) return Close(name, Trim(value));
    // Skips the '='. The minimum keeps a bare <color> valid here, as substr(1) on an empty view
    // would throw; the empty value is then refused by OpenColor.
    if (name == "color") return OpenColor(Trim(value.substr(std::min<size_t>(1, value.size()))));
    if (name == "size") return OpenSize(Trim(value.substr(std::min<size_t>(1, value.size()))));
    if (name == "voffset") return OpenVoffset(Trim(value.substr(std::min<size_t>(1, value.size()))));
    if (name == "sprite") return Sprite(value);
    return false;
  }

  // Only the innermost colour and size count, while vertical offsets add up: 5 inside 10 gives 15.
  uint16_t StyleIndex() {
    RichTextStyle s;
    if (!colors_.empty()) {
      s.hasColor = true;
      s.color = colors_.back();
    }
    if (!sizes_.empty()) {
      s.size = sizes_.back().first;
      s.sizeScale = sizes_.back().second;
    }
    for (float v : voffsets_) s.voffset += v;
    auto& styles = out_.styles;
    // Equal styles share an entry, so closing the last open tag leads back to index 0, the default
    // style.
    auto it = std::find(styles.begin(), styles.end(), s);
    if (it != styles.end()) return static_cast<uint16_t>(it - styles.begin());
    if (styles.size() >= kMaxStyles) return static_cast<uint16_t>(styles.size() - 1);
    styles.push_back(s);
    return static_cast<uint16_t>(styles.size() - 1);
  }

 private:
  bool OpenColor(std::string_view v) {
    Color c;
    std::string text(Unquote(v));
    if (text.empty() || text.front() != '#' || !Color::TryParseHtml(text.c_str(), c)) return false;
    colors_.push_back(c);
    return true;
  }
  bool OpenSize(std::string_view v) {
    bool percent = !v.empty() && v.back() == '%';
    auto n = Number(percent ? v.substr(0, v.size() - 1) : v);
    if (!n || *n <= 0) return false;
    // The pair is a fixed size and a scale: "24" gives (24, 1), "50%" gives (0, 0.5). A percentage
    // applies to the label's own size, not to an enclosing size tag, because only the top entry is
    // read.
    sizes_.push_back(percent ? std::make_pair(0.0f, *n / 100.0f) : std::make_pair(*n, 1.0f));
    return true;
  }
  bool OpenVoffset(std::string_view v) {
    auto n = Number(v);
    if (!n) return false;
    voffsets_.push_back(*n);
    return true;
  }
  bool Sprite(std::string_view rest) {
    // <sprite name="star">, also written <sprite name=star>.
    rest = Trim(rest);
    // The lowered copy serves only to recognise the attribute; the sprite's name is taken from
    // `rest` and keeps its case.
    std::string lower = Lower(rest);
    if (lower.rfind("name", 0) != 0) return false;
    rest = Trim(rest.substr(4));
    if (rest.empty() || rest.front() != '=') return false;
    std::string name(Unquote(rest.substr(1)));
    if (name.empty()) return false;
    auto sprite = atlas_ ? atlas_->Find(name) : nullptr;
    if (!sprite) {
      Log::Warning("text: no sprite \"" + name + "\" in the text sprite atlas; left out");
      // True means the tag was understood, so it disappears from the text instead of being shown.
      return true;
    }
    if (out_.sprites.size() >= kMaxSprites) return true;
    out_.sprites.push_back(std::move(sprite));
    out_.chars.push_back({kSpriteCharacter, StyleIndex(), static_cast<int16_t>(out_.sprites.size() - 1)});
    return true;
  }
  bool Close(const std::string& name, std::string_view value) {
    // A closing tag with a value, such as </color=x>, is refused and so shown as text.
    if (!value.empty()) return false;
    auto pop = [&](auto& stack) {
      // A stray closing tag is swallowed after the warning, not shown.
      if (stack.empty()) Log::Warning("text: </" + name + "> closes nothing; ignored");
      else stack.pop_back();
      return true;
    };
    if (name == "color") return pop(colors_);
    if (name == "size") return pop(sizes_);
    if (name == "voffset") return pop(voffsets_);
    return false;
  }

  const TextSpriteAtlas* atlas_;
  RichText& out_;
  std::vector<Color> colors_;
  std::vector<std::pair<float, float>> sizes_;
  std::vector<float> voffsets_;
};
}  // namespace

RichText RichText::Parse(std::string_view text, const TextSpriteAtlas* atlas) {
  RichText out;
  bool malformed = false;
  std::u32string codes = Utf8::Decode(text, &malformed);
  if (malformed) Log::Warning("text: label text is not valid UTF-8; bad bytes shown as U+FFFD");
  Parser parser(atlas, out);
  uint16_t style = 0;
  size_t i = 0;
  while (i < codes.size()) {
    char32_t c = codes[i];
    if (c == U'<') {
      // Looking for either bracket makes a '<' followed by another '<' plain text: in "a < b
      // <size=20>" the first is kept as a character, without a warning, and the tag still works.
      size_t close = codes.find_first_of(U"<>", i + 1);
      if (close != std::u32string::npos && codes[close] == U'>') {
        std::string tag = Utf8::Encode(std::u32string_view(codes).substr(i + 1, close - i - 1));
        if (parser.Apply(tag)) {
          // The style is worked out only when a tag changes something; characters in between reuse
          // the number.
          style = parser.StyleIndex();
          i = close + 1;
          continue;
        }
        Log::Warning("text: unknown or malformed tag <" + tag + ">; shown as text");
      }
    }
    // Reached by ordinary characters and by a '<' that opened no accepted tag; the rest of such a
    // tag then follows one character at a time.
    out.chars.push_back({c, style, -1});
    ++i;
  }
  return out;
}

}  // namespace engine
