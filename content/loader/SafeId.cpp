/*
 * Decides which ids may enter a path and percent-encodes path segments, both with one ASCII
 * character test that does not depend on the locale.
 */
#include "content/loader/SafeId.h"

namespace ZLK::Loader {
namespace {
bool Plain(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}
}  // namespace

bool IsSafeId(std::string_view id) {
  // "." alone passes the character rule but names the folder it stands in.
  if (id.empty() || id.size() > 64 || id == "." || id.find("..") != std::string_view::npos) return false;
  for (char c : id)
    if (!Plain(c)) return false;
  return true;
}

std::string PercentEncodeSegment(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(segment.size());
  for (char c : segment) {
    if (Plain(c) || c == '~') {
      out += c;
    } else {
      // The unsigned value keeps the table index between 0 and 15 for bytes above 127: 0xC3
      // becomes %C3.
      auto b = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

}  // namespace ZLK::Loader
