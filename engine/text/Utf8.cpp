/*
 * Converts between UTF-8 bytes and code points. Decode reads one sequence per turn of its loop;
 * Append writes one code point as one to four bytes, and Encode runs it over a whole string. Both
 * directions put U+FFFD in place of what is not a valid code point, so a decoded and re-encoded
 * text is valid UTF-8.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {
constexpr char32_t kMaxCode = 0x10FFFF;
}  // namespace

std::u32string Utf8::Decode(std::string_view text, bool* malformed) {
  std::u32string out;
  out.reserve(text.size());
  bool bad = false;
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the number of continuation bytes; -1 marks a stray
    // continuation byte or a lead of 0xF8 and up.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(kReplacement);
      bad = true;
      ++i;
      continue;
    }
    // Keeps only the payload bits of the lead byte. E2 82 AC starts as 2, grows to 0x82 and ends
    // as 0x20AC.
    char32_t code = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are as broken as a bad continuation.
    static constexpr char32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || code < kMinForLength[extra] || code > kMaxCode || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(kReplacement);
      bad = true;
      // Skips the lead byte alone, so a good character behind it survives: C3 41 gives U+FFFD and
      // then A.
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  if (malformed) *malformed = bad;
  return out;
}

void Utf8::Append(std::string& out, char32_t c) {
  if (c > kMaxCode || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf8::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) Append(out, c);
  return out;
}

}  // namespace engine
