// The two UTF-8 steps the layers below engine/text need without its decoder: whether bytes are
// well-formed, and where the last code point starts (a backspace removes a character, not a byte).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF.
inline bool IsValid(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (size_t k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c >> 6) != 0x2) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Removes the last code point: its lead byte and the continuation bytes after it. A run of stray
// continuation bytes goes one byte at a time, so malformed text still shrinks by one each call.
inline void PopBack(std::string& s) {
  if (s.empty()) return;
  size_t start = s.size() - 1;
  size_t stepped = 0;
  while (start > 0 && stepped < 3 && (static_cast<unsigned char>(s[start]) >> 6) == 0x2) {
    --start;
    ++stepped;
  }
  auto lead = static_cast<unsigned char>(s[start]);
  bool isLead = lead >= 0xC0;
  if (stepped > 0 && !isLead) start = s.size() - 1;
  s.erase(start);
}

}  // namespace engine::utf8
