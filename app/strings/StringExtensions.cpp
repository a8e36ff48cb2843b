/*
 * Converts strings between plain, Base64, packed and Arabic display forms. CompressString and
 * DecompressString are mirrors: the length one writes ahead of the gzip bytes sizes the other's
 * buffer. The Arabic helpers decode to code points, work on those and encode again;
 * FixArabicString shapes and reverses, whereas PrepareArabicText only evens out line breaks. A
 * failed unpacking or decoding logs and gives an empty string, but a failed bidi analysis lets the
 * text through unshaped.
 */
#include "app/strings/StringExtensions.h"

#include <fribidi.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/platform/AppPlatform.h"
#include "app/strings/Base64.h"
#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace Common::Utils {
namespace {

constexpr size_t kLengthPrefixBytes = 4;
// zlib's windowBits: 15 bits of window, plus 16 for a gzip wrapper instead of a zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kGzipMemLevel = 8;

// Harakat and the other marks that the label renderer shows no room for.
bool IsArabicDiacritic(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

std::u32string ReplaceAll(std::u32string text, const std::u32string& from, const std::u32string& to) {
  // An empty pattern matches at every position without advancing, so the loop would not end.
  if (from.empty()) return text;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::u32string::npos) {
    text.replace(pos, from.size(), to);
    // Continues behind the inserted text, so a replacement that contains the pattern is not
    // replaced again.
    pos += to.size();
  }
  return text;
}

// Swaps Arabic letters for their joined presentation forms but keeps logical order;
// FixArabicString does the reversing. The fribidi calls depend on their order: types feed
// brackets, both feed the levels, and the levels and joining properties feed the shaping.
std::u32string Shape(std::u32string text) {
  text.erase(std::remove_if(text.begin(), text.end(), IsArabicDiacritic), text.end());
  if (text.empty()) return text;
  auto len = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiChar> str(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiArabicProp> props(text.size());
  fribidi_get_bidi_types(str.data(), len, types.data());
  fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
  FriBidiParType base = FRIBIDI_PAR_RTL;
  // Zero is fribidi's failure result. The text returned then has already lost its diacritics.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
    engine::Log::Warning("FixArabicString: bidi analysis failed, text left unshaped");
    return text;
  }
  fribidi_get_joining_types(str.data(), len, props.data());
  // A letter's form depends on its neighbours, so joining has to happen before the text is
  // reversed.
  fribidi_join_arabic(types.data(), len, levels.data(), props.data());
  fribidi_shape(FRIBIDI_FLAGS_ARABIC, levels.data(), len, props.data(), str.data());
  std::u32string out;
  out.reserve(str.size());
  // Ligatures leave a filler behind the character they absorbed.
  for (FriBidiChar c : str)
    if (c != FRIBIDI_CHAR_FILL) out.push_back(c);
  return out;
}

}  // namespace

void StringExtensions::LogEditor(const std::string& text) {
  if (AppPlatform::IsEditor()) engine::Log::Info(text);
}

void StringExtensions::LogEditor(const std::string& text, engine::Color colour) { LogEditor(Color(text, colour)); }

std::string StringExtensions::Color(const std::string& text, engine::Color colour) {
  // Six hex digits and the terminating zero. Alpha is not written.
  char hex[7];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", engine::ToByte(colour.r), engine::ToByte(colour.g),
                engine::ToByte(colour.b));
  return "<color=#" + std::string(hex) + ">" + text + "</color>";
}

std::string StringExtensions::EncryptToBase64(const std::string& text) { return Base64::Encode(text); }

std::string StringExtensions::DecryptFromBase64ToString(const std::string& text) {
  // "TQ" becomes "TQ==" and decodes. Five characters get three '=', of which Decode counts two as
  // padding and refuses the third.
  std::string padded = text;
  // Only a length of 2 or 3 past a multiple of 4 can be short of padding; one past never is Base64.
  if (padded.size() % 4 != 0) padded.append(4 - padded.size() % 4, '=');
  auto bytes = Base64::Decode(padded);
  if (!bytes) {
    engine::Log::Warning("DecryptFromBase64ToString: the text is not Base64");
    return "";
  }
  return engine::Utf8::Sanitize(*bytes);
}

std::string StringExtensions::CompressString(const std::string& text) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kGzipMemLevel, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    engine::Log::Error("CompressString: zlib could not start");
    return "";
  }
  // Bytes, not characters: DecompressString sizes its output buffer from this number.
  auto size = static_cast<uint32_t>(text.size());
  std::string packed(kLengthPrefixBytes, '\0');
  // Shifting fixes the byte order whatever the processor uses: 300 is written as 2C 01 00 00.
  for (size_t i = 0; i < kLengthPrefixBytes; ++i) packed[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  // deflateBound gives the worst case for the settings chosen above, so it must follow
  // deflateInit2. With that much room a single Z_FINISH call can complete the stream, and any
  // result but Z_STREAM_END is a failure.
  std::vector<unsigned char> out(deflateBound(&zs, text.size()));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  size_t produced = out.size() - zs.avail_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    engine::Log::Error("CompressString: zlib failed");
    return "";
  }
  packed.append(reinterpret_cast<const char*>(out.data()), produced);
  return Base64::Encode(packed);
}

std::string StringExtensions::DecompressString(const std::string& text) {
  // Missing padding is not restored here, unlike in DecryptFromBase64ToString.
  auto bytes = Base64::Decode(text);
  if (!bytes || bytes->size() < kLengthPrefixBytes) {
    engine::Log::Warning("DecompressString: the text is not a packed string");
    return "";
  }
  uint32_t declared = 0;
  for (size_t i = 0; i < kLengthPrefixBytes; ++i)
    declared |= static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[i])) << (8 * i);
  // Checked before the buffer is allocated, as four bytes can declare almost 4 GiB. A longer text
  // is then cut at the limit rather than refused.
  if (declared > kMaxDecompressedBytes) {
    engine::Log::Warning("DecompressString: declared length " + std::to_string(declared) + " is over the limit");
    declared = kMaxDecompressedBytes;
  }
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) {
    engine::Log::Error("DecompressString: zlib could not start");
    return "";
  }
  std::string out(declared, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(bytes->data() + kLengthPrefixBytes);
  zs.avail_in = static_cast<uInt>(bytes->size() - kLengthPrefixBytes);
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  // A declared length of 0 leaves no room to inflate into, so zlib is not called; Z_OK with a full
  // buffer passes the test below and gives an empty string.
  int rc = declared == 0 ? Z_OK : inflate(&zs, Z_FINISH);
  size_t produced = out.size() - zs.avail_out;
  inflateEnd(&zs);
  // A buffer full before the stream ends is the declared length cutting it short, as intended.
  bool ok = rc == Z_STREAM_END || ((rc == Z_BUF_ERROR || rc == Z_OK) && zs.avail_out == 0);
  if (!ok) {
    engine::Log::Warning("DecompressString: the packed bytes are not gzip");
    return "";
  }
  // A length declared too large is trimmed: 10 declared with 6 unpacked leaves 6 bytes. One too
  // small may cut through a multi-byte character, hence the Sanitize.
  out.resize(produced);
  return engine::Utf8::Sanitize(out);
}

std::string StringExtensions::ArabicReverseText(const std::string& text) {
  if (text.empty()) return text;
  auto cps = engine::Utf8::Decode(text);
  std::reverse(cps.begin(), cps.end());
  return engine::Utf8::Encode(cps);
}

std::string StringExtensions::FixArabicString(const std::string& text) {
  std::u32string s = engine::Utf8::Decode(text);
  // The reversal further down turns the whole text round, line order included, so the lines are
  // put last to first beforehand. Leaving shaping aside, "ab\ncd" becomes "cd\nab" and then
  // "ba\ndc". Empty lines are dropped on the way.
  if (s.find(U'\n') != std::u32string::npos) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (start <= s.size()) {
      size_t end = s.find(U'\n', start);
      if (end == std::u32string::npos) end = s.size();
      if (end > start) lines.push_back(s.substr(start, end - start));
      // Steps over the line break. At the last line this passes s.size(), which ends the loop.
      start = end + 1;
    }
    std::reverse(lines.begin(), lines.end());
    s.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) s += U'\n';
      s += lines[i];
    }
  }
  s = Shape(std::move(s));
  std::reverse(s.begin(), s.end());
  if (s.find(U'<') != std::u32string::npos && s.find(U'>') != std::u32string::npos) {
    // The search runs on a snapshot because s is rewritten on each round.
    const std::u32string before = s;
    size_t from = 0;
    while (from < before.size()) {
      size_t open = before.find(U'<', from);
      if (open == std::u32string::npos) break;
      size_t close = before.find(U'>', open + 1);
      if (close == std::u32string::npos) break;
      std::u32string inner = before.substr(open + 1, close - open - 1);
      std::u32string reversed(inner.rbegin(), inner.rend());
      s = ReplaceAll(std::move(s), inner, reversed);
      // Moves at least one place past '<', so the loop ends even on "<>", where close - 1 is still
      // the position of '<'.
      from = std::max(open + 1, close - 1);
    }
  }
  // The reversal made "}0{" out of "{0}"; this puts the placeholder back.
  s = ReplaceAll(std::move(s), U"}0{", U"{0}");
  s = ReplaceAll(std::move(s), U"\u060C0{}", U"{0}\u060C");
  return engine::Utf8::Encode(s);
}

std::string StringExtensions::PrepareArabicText(const std::string& text) {
  std::u32string s = engine::Utf8::Decode(text);
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == U'\r') {
      // The '\n' that follows is copied on the next round, so a pair gives one break while a lone
      // '\r' becomes a break itself: "a\r\nb\rc" turns into "a\nb\nc".
      if (i + 1 < s.size() && s[i + 1] == U'\n') continue;
      out.push_back(U'\n');
      continue;
    }
    out.push_back(s[i]);
  }
  return engine::Utf8::Encode(out);
}

}  // namespace Common::Utils
