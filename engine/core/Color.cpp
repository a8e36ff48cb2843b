/*
 * Reads a hex colour two digits at a time into bytes, then converts them to float channels.
 */
#include "engine/core/Color.h"

#include <cctype>
#include <cstddef>
#include <cstring>

namespace engine {

bool Color::TryParseHtml(const char* text, Color& out) {
  if (!text) return false;
  if (*text == '#') ++text;
  size_t n = std::strlen(text);
  if (n != 6 && n != 8) return false;
  // Alpha starts at 255, so six digits give an opaque colour.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    unsigned b = 0;
    for (int k = 0; k < 2; ++k) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i * 2 + k])));
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
      if (d < 0) return false;
      // The high digit comes first: "80" gives 8 * 16 + 0 = 128.
      b = b * 16 + static_cast<unsigned>(d);
    }
    v[i] = b;
  }
  // Written only once every digit has parsed; on failure the caller's colour is unchanged.
  out = FromRGBA8(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                  static_cast<uint8_t>(v[3]));
  return true;
}

}  // namespace engine
