/*
 * Rebuilds the localized text as rich text. Refresh lets the base class run first, then reads the
 * first label's text, walks it code point by code point and writes the result to all labels. Step
 * wraps one letter in its offset and colour tags, and Decimal prints the offset.
 */
#include "ui/localization/StairsLocalizationLabel.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace Localization {
namespace {
bool IsWhiteSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x00A0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Plain decimals ("0.5", "-0.25", "0"): the rich-text reader takes no exponents.
std::string Decimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  std::string s = buf;
  // Four decimals are always printed, so the trim stops at the point at the latest: "0.5000"
  // becomes "0.5", and "10.0000" becomes "10." and then "10".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.00001 prints as "-0.0000" and is trimmed to "-0".
  return s == "-0" ? "0" : s;
}

std::string Step(const StairsLocalizationLabel::CharacterInfo& entry, char32_t c) {
  engine::Color col = entry.Color();
  // Six hex digits and the terminating null need seven bytes.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", engine::ToByte(col.r), engine::ToByte(col.g), engine::ToByte(col.b));
  std::string head = "<voffset=" + Decimal(entry.VerticalOffset()) + "><color=#" + hex + ">";
  std::string out = head;
  engine::Utf8::Append(out, c);
  return out + "</color></voffset>";
}
}  // namespace

void StairsLocalizationLabel::Refresh(const std::string& languageCode) {
  LocalizationLabel::Refresh(languageCode);
  if (!_localizationController) return;
  if (_labels.empty()) {
    engine::Log::Warning("StairsLocalizationLabel '" + gameObject()->name() + "': no label to step");
    return;
  }
  const std::u32string text = engine::Utf8::Decode(_labels[0]->text());
  std::string built;
  size_t index = 0;
  bool warned = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A tag the text carries is copied whole and takes no step.
    if (c == U'<') {
      // A '<' that is never closed is no tag; it falls through and is stepped like a letter.
      size_t close = text.find(U'>', i + 1);
      if (close != std::u32string::npos) {
        built += engine::Utf8::Encode(text.substr(i, close - i + 1));
        i = close;
        continue;
      }
    }
    if (IsWhiteSpace(c) || _titlePattern.empty()) {
      if (!IsWhiteSpace(c) && !warned) {
        engine::Log::Warning("StairsLocalizationLabel '" + gameObject()->name() +
                             "': the pattern has no entries; the text is shown plain");
        warned = true;
      }
      engine::Utf8::Append(built, c);
      continue;
    }
    built += Step(_titlePattern[index], c);
    // Moves on only after a stepped letter: with three entries, "ab cd" uses 0, 1, 2, 0.
    index = (index + 1) % _titlePattern.size();
  }
  for (engine::TextLabel* label : _labels) label->SetText(built);
}

}  // namespace Localization
