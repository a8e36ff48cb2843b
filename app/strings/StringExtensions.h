// Text helpers: rich-text colouring, debug-build logging, Base64 and gzip packing of strings, and the
// preparation of Arabic text for a left-to-right label renderer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Common::Utils {

class StringExtensions {
 public:
  // A packed string never unpacks to more than this, whatever length it declares.
  static constexpr uint32_t kMaxDecompressedBytes = 64u * 1024u * 1024u;

  // Only inside an editor, which this player never is.
  static void LogEditor(const std::string& text);
  static void LogEditor(const std::string& text, engine::Color colour);
  // "<color=#RRGGBB>text</color>".
  static std::string Color(const std::string& text, engine::Color colour);

  static std::string EncryptToBase64(const std::string& text);
  // Missing padding is restored first. Text that is not Base64 logs and gives "".
  static std::string DecryptFromBase64ToString(const std::string& text);
  // Base64 of: the UTF-8 byte count as a little-endian 32-bit integer, then the gzip bytes.
  static std::string CompressString(const std::string& text);
  // The reverse; text that is not in that form logs and gives "".
  static std::string DecompressString(const std::string& text);

  // Characters in reverse order (whole code points, so characters outside the BMP survive).
  static std::string ArabicReverseText(const std::string& text);
  // For a renderer that neither joins nor reorders: presentation forms in visual order.
  static std::string FixArabicString(const std::string& text);
  // For the app's own labels, which join (HarfBuzz) and order (fribidi) right-to-left text
  // themselves: the text stays in logical order, as valid UTF-8 with "\n" line breaks, so tags,
  // placeholders and numbers keep their places.
  static std::string PrepareArabicText(const std::string& text);
};

}  // namespace Common::Utils
