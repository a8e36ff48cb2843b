// Base64 with the standard alphabet, padded, without line breaks: the form of the app's text files.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Common::Utils {

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Nothing for text that is not Base64. Whitespace is skipped, as the platform's decoder does.
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Common::Utils
