// The obscene-language filter for text that children's parents type: does the text start with a
// listed word root, bare or after a listed prefix? Matching ignores case.
#pragma once
#include <string>

namespace Common::Utils::Censure {

class Censor {
 public:
  static bool ContainsObsceneLanguage(const std::string& text);
};

}  // namespace Common::Utils::Censure
