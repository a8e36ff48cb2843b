// UTF-8 text as code points and back: for text handed to the shaper piece by piece, and for the
// app's stored and shown texts. Invalid byte sequences read as U+FFFD, as the platform's decoder
// does, so decoded (or sanitized) text is always valid UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;
  // Malformed bytes become U+FFFD each; `malformed` (when given) says whether any were met.
  static std::u32string Decode(std::string_view text, bool* malformed = nullptr);
  // A surrogate or a value past U+10FFFF is written as U+FFFD.
  static void Append(std::string& out, char32_t code);
  static std::string Encode(std::u32string_view text);
  // `text` with every malformed sequence replaced by U+FFFD.
  static std::string Sanitize(std::string_view text) { return Encode(Decode(text)); }
};

}  // namespace engine
