// UTF-8 to code points and back, for text handed to the shaper piece by piece.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  // Malformed bytes become U+FFFD each; `malformed` (when given) says whether any were met.
  static std::u32string Decode(std::string_view text, bool* malformed = nullptr);
  static void Append(std::string& out, char32_t code);
  static std::string Encode(std::u32string_view text);
};

}  // namespace engine
