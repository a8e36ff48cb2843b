#include "app/censor/Censor.h"

#include <regex>
#include <vector>

#include "app/censor/CensorDictionary.h"
#include "engine/text/Utf8.h"

namespace Common::Utils::Censure {
namespace {

// The regex library folds case by locale, which knows no Cyrillic in the default one: the text is
// folded here and the patterns are written in lower case.
wchar_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return static_cast<wchar_t>(c + 32);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<wchar_t>(c + 0x20);
  if (c >= 0x0400 && c <= 0x040F) return static_cast<wchar_t>(c + 0x50);
  return static_cast<wchar_t>(c);
}

struct Compiled {
  std::wregex bare;        // "^{w}"
  std::wregex withPrefix;  // "^{p}{w}" for every prefix p, as one alternation
};

const std::vector<Compiled>& Patterns() {
  static const std::vector<Compiled> compiled = [] {
    std::wstring prefixes;
    for (const auto& p : CensorDictionary::Pretex()) prefixes += (prefixes.empty() ? L"" : L"|") + p;
    std::vector<Compiled> out;
    const auto flags = std::regex::ECMAScript | std::regex::icase | std::regex::optimize;
    for (const auto& w : CensorDictionary::Badwords())
      out.push_back({std::wregex(L"^" + w, flags), std::wregex(L"^(?:" + prefixes + L")" + w, flags)});
    return out;
  }();
  return compiled;
}

}  // namespace

bool Censor::ContainsObsceneLanguage(const std::string& text) {
  std::wstring folded;
  for (char32_t c : engine::Utf8::Decode(text)) folded += FoldCase(c);
  for (const auto& pattern : Patterns()) {
    if (std::regex_search(folded, pattern.bare)) return true;
    if (std::regex_search(folded, pattern.withPrefix)) return true;
  }
  return false;
}

}  // namespace Common::Utils::Censure
