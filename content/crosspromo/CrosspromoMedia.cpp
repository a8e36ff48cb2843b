/*
 * Chooses the localization and category an app's media belong to, and decides whether downloaded
 * bytes may be kept. The refusal functions return a reason text, or nothing when the file passes.
 * RefuseMedia works on the body in memory, decoding an image but only walking the outer boxes of a
 * clip; RefuseClipFile then needs the clip on disk, where the decoder opens it.
 */
#include "content/crosspromo/CrosspromoMedia.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "content/ZlkDataHolder.h"
#include "content/loader/RemoteImage.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

namespace ZLK::Crosspromo {
namespace {
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool LooksLikeHtml(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
  if (i < bytes.size() && bytes[i] == '<') return true;
  // Catches pages where something other than blanks precedes the first tag, such as a byte order
  // mark. A body under 512 bytes is searched whole.
  const std::string head = Lower(bytes.substr(0, 512));
  return head.find("<html") != std::string::npos || head.find("<!doctype") != std::string::npos;
}

// Most significant byte first: 00 00 00 18 gives 24. The caller must make sure that `count` bytes
// exist from `at`, and `count` may not exceed 8.
uint64_t ReadBig(std::string_view bytes, size_t at, int count) {
  uint64_t v = 0;
  for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Hops from one top-level box to the next by its size: a 24-byte "ftyp" at 0 puts the next header
// at 24. Nested boxes are not examined.
std::optional<std::string> RefuseClip(std::string_view bytes) {
  static constexpr std::array<std::string_view, 5> kFirstBoxes = {"ftyp", "moov", "mdat", "wide", "free"};
  size_t at = 0;
  bool first = true;
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) return "it ends inside a box header";
    uint64_t size = ReadBig(bytes, at, 4);
    const std::string_view type = bytes.substr(at + 4, 4);
    size_t header = 8;
    // Size 1 means the real size is in the 8 bytes after the type, which makes the header 16 bytes
    // long.
    if (size == 1) {
      if (bytes.size() - at < 16) return "it ends inside a box header";
      size = ReadBig(bytes, at + 8, 8);
      header = 16;
    } else if (size == 0) {
      size = bytes.size() - at;  // the last box runs to the end
    }
    for (char c : type)
      if (!std::isprint(static_cast<unsigned char>(c))) return "a box type is not text";
    if (first && std::find(kFirstBoxes.begin(), kFirstBoxes.end(), type) == kFirstBoxes.end())
      return "it does not start with a file-type or movie box";
    // Also guarantees progress: each accepted box moves `at` by at least 8, so the loop ends.
    if (size < header) return "a box is shorter than its header";
    // Compared with the bytes left rather than as at + size, which could wrap around with a 64-bit
    // size.
    if (size > bytes.size() - at) return "a box runs past the end (truncated)";
    at += size;
    first = false;
  }
  if (first) return "it is empty";
  return std::nullopt;
}
}  // namespace

const Data::AppLocalization* PickAppLocalization(const Data::AppInfoData& app, const std::string& rawLanguageCode) {
  if (!app.AppLocalizationData) return nullptr;
  return Data::PickLocalized(app.AppLocalizationData->List, app.AppLocalizationData->Default, rawLanguageCode);
}

std::string MediaLanguageCode(const Data::AppInfoData& app, const std::string& rawLanguageCode) {
  const Data::AppLocalization* loc = PickAppLocalization(app, rawLanguageCode);
  return loc ? loc->LanguageCode : std::string();
}

std::string CategoryOf(const Data::PlatformData* platformData, const std::string& bundleId) {
  if (!platformData) return {};
  return Utils::GetCategoryId(platformData->CategoriesData, bundleId);
}

MediaKind KindOfPath(const std::string& path) {
  const std::string lower = Lower(path);
  // The length test comes first because size() - 4 would wrap for a shorter path.
  return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0 ? MediaKind::Image : MediaKind::Video;
}

std::optional<std::string> RefuseMedia(MediaKind kind, std::string_view bytes) {
  if (bytes.empty()) return "the body is empty";
  if (LooksLikeHtml(bytes)) return "the body is an HTML page";
  if (kind == MediaKind::Video) return RefuseClip(bytes);
  // A throwaway target: only whether the decoding succeeds matters here.
  engine::Texture probe(1, 1);
  if (!Loader::DecodeRemoteImage(bytes, probe)) return "the body is no PNG within the size cap";
  return std::nullopt;
}

std::optional<std::string> RefuseClipFile(const std::string& fullPath) {
  engine::VideoDecoder decoder;
  std::string error;
  // The returned optional holds a value even if the error text is empty, so a failed open always
  // counts as a refusal.
  if (!decoder.Open(fullPath, engine::VideoPlayer::kMaxVideoPixels, error)) return error;
  return std::nullopt;
}

bool IsAllowedPromotedUrl(const std::string& url) {
  const std::string lower = Lower(url.substr(0, 9));
  return (lower.rfind("https://", 0) == 0 && url.size() > 8) || (lower.rfind("market://", 0) == 0 && url.size() > 9);
}

}  // namespace ZLK::Crosspromo
