// UTF-8 text as code points and back; invalid byte sequences read as U+FFFD, as the platform's
// decoder does, so decoded text is always valid UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace Common::Utils {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;
  static std::u32string ToCodePoints(std::string_view text);
  static std::string FromCodePoints(std::u32string_view codePoints);
  static std::string Sanitize(std::string_view text) { return FromCodePoints(ToCodePoints(text)); }
};

}  // namespace Common::Utils
