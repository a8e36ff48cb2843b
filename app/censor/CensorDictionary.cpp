/*
 * Builds the regular-expression fragments of the filter from two tables written in plain letters.
 * Each table is expanded once, on the first call for it, and kept in a function-local static, so
 * callers get a reference that stays valid. Expansion looks up every character among the
 * look-alikes and replaces the known ones with a character class; everything else is copied.
 */
#include "app/censor/CensorDictionary.h"

#include <map>

namespace Common::Utils::Censure {
namespace {

// Each Cyrillic letter with the Latin letters and digits that are typed for it.
const std::map<wchar_t, std::wstring>& LookAlikes() {
  // clang-format off
  static const std::map<wchar_t, std::wstring> table = {
      {L'а', L"аa@"}, {L'б', L"б6b"}, {L'в', L"вb"},  {L'г', L"гr"},   {L'д', L"дd"},  {L'е', L"еeё"},
      {L'ё', L"ёeе"}, {L'ж', L"ж"},   {L'з', L"з3z"}, {L'и', L"иiu"},  {L'й', L"йiuy"}, {L'к', L"кk"},
      {L'л', L"лl"},  {L'м', L"мm"},  {L'н', L"нh"},  {L'о', L"оo0"},  {L'п', L"пn"},  {L'р', L"рp"},
      {L'с', L"сc"},  {L'т', L"тtm"}, {L'у', L"уy"},  {L'ф', L"фf"},   {L'х', L"хxh"}, {L'ц', L"ц"},
      {L'ч', L"ч4"},  {L'ш', L"шw"},  {L'щ', L"щw"},  {L'ъ', L"ъь"},   {L'ы', L"ы"},   {L'ь', L"ьъb"},
      {L'э', L"эe"},  {L'ю', L"ю"},   {L'я', L"я"},
      // Latin letters of the English roots.
      {L'a', L"a@а"}, {L'b', L"b6"},  {L'c', L"cс"},  {L'e', L"eе3"},  {L'f', L"f"},   {L'h', L"hн"},
      {L'i', L"i1!"}, {L'k', L"kк"},  {L'n', L"n"},   {L'o', L"o0о"},  {L's', L"s$5"}, {L't', L"tт"},
      {L'u', L"uy"},
  };
  // clang-format on
  return table;
}

// Null means the character has no look-alikes and is to be copied as it stands, which is how
// brackets, bars and question marks get through.
const std::wstring* ClassOf(wchar_t c) {
  auto it = LookAlikes().find(c);
  return it == LookAlikes().end() ? nullptr : &it->second;
}

// Follows every expanded letter, so a word typed with single spaces between its letters still
// matches; two spaces in a row do not.
constexpr const wchar_t* kOptionalSpace = L"\\s?";

// Written with plain letters; Expand() adds the look-alikes and spaces.
const wchar_t* const kPrefixes[] = {
    L"у",
    L"на",
    L"не",
    L"ни",
    L"за",
    L"вы",
    L"до",
    L"по",
    L"под",
    L"подъ",
    L"от",
    L"отъ",
    L"о",
    L"об",
    L"объ",
    L"из",
    L"изъ",
    L"ис",
    L"раз",
    L"разъ",
    L"рас",
    L"с",
    L"съ",
    L"со",
    L"пере",
    L"при",
    L"про",
    L"без",
    L"бес",
    L"въ",
    L"вз",
    L"вс",
    L"недо",
    L"долбо",
    L"мозго",
    // Prefixes that are also common words: only before the letters that start a root.
    L"по(?=[хпеё])",
    L"за(?=[ъеёх])",
};
// Fragments here and above stay in lower case, since the text is folded before matching. Letter
// escapes such as \s or \b cannot be used in them: s and b are in the look-alike table and would
// be expanded.
const wchar_t* const kRoots[] = {
    L"ху[йеёяюи]", L"пизд",    L"[её]б[аиуоыл]", L"бля",    L"залуп", L"муд(?:ак|ил|о[зх])",
    L"пид[оа]р",   L"сук[аи]", L"суч(?:ар|ь)",   L"гандон", L"шлюх",  L"дроч",
    L"ублюд",      L"fuck",    L"shit",          L"bitch",  L"cunt",
};
// Adding or removing an entry without changing the count in the header stops the build.
static_assert(std::size(kPrefixes) == CensorDictionary::kPrefixCount);
static_assert(std::size(kRoots) == CensorDictionary::kRootCount);

std::vector<std::wstring> ExpandAll(const wchar_t* const* begin, const wchar_t* const* end) {
  std::vector<std::wstring> out;
  for (auto it = begin; it != end; ++it) out.push_back(CensorDictionary::Expand(*it));
  return out;
}

}  // namespace

// For example, "на" becomes "[нh]\s?[аa@]\s?".
std::wstring CensorDictionary::Expand(const std::wstring& fragment) {
  std::wstring out;
  for (size_t i = 0; i < fragment.size(); ++i) {
    wchar_t c = fragment[i];
    if (c == L'[') {
      // A class of letters becomes the class of all their look-alikes.
      size_t close = fragment.find(L']', i);
      // Every opening bracket needs its closing one, as the search result is used unchecked.
      // Letters must be listed singly: the ends of a range would be expanded too and change its
      // meaning. "[её]" becomes "[еeёёeе]\s?", where the repeats do no harm.
      std::wstring members;
      for (size_t k = i + 1; k < close; ++k) {
        const std::wstring* cls = ClassOf(fragment[k]);
        members += cls ? *cls : std::wstring(1, fragment[k]);
      }
      out += L"[" + members + L"]" + kOptionalSpace;
      // The loop's own increment then steps past the closing bracket.
      i = close;
    } else if (const std::wstring* cls = ClassOf(c)) {
      out += L"[" + *cls + L"]" + kOptionalSpace;
    } else {
      // No optional space is added here, so group syntax such as "(?:" stays intact.
      out += c;
    }
  }
  return out;
}

const std::vector<std::wstring>& CensorDictionary::Pretex() {
  static const std::vector<std::wstring> list = ExpandAll(std::begin(kPrefixes), std::end(kPrefixes));
  return list;
}

const std::vector<std::wstring>& CensorDictionary::Badwords() {
  static const std::vector<std::wstring> list = ExpandAll(std::begin(kRoots), std::end(kRoots));
  return list;
}

}  // namespace Common::Utils::Censure
