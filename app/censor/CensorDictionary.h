// The word lists of the obscene-language filter: regular-expression fragments for word prefixes
// and word roots, in which every letter stands for itself and its look-alikes.
#pragma once
#include <string>
#include <vector>

namespace Common::Utils::Censure {

class CensorDictionary {
 public:
  static constexpr size_t kPrefixCount = 37;
  static constexpr size_t kRootCount = 17;

  // Fragments ready for a wide regular expression over lower-cased text.
  static const std::vector<std::wstring>& Pretex();
  static const std::vector<std::wstring>& Badwords();

  // Turns a fragment written with plain letters into one that accepts each letter's look-alikes
  // and an optional space after it. Regular-expression syntax passes through.
  static std::wstring Expand(const std::wstring& fragment);
};

}  // namespace Common::Utils::Censure
