/*
 * Builds the relative paths under which content is fetched, cached and found among the resources.
 * Each path class supplies a file name and format strings through virtual methods, and shared
 * builders fill them in with FormatPath; LoadPaths adds the paths that depend on an ad type, a
 * language or an icon type. Every id and language code goes through Segment first, and one refusal
 * makes the whole result an empty string, which ZlkWebLoader treats as a failed load. The argument
 * order in a builder must match the placeholder numbers of its format.
 */
#include "content/loader/LoadPath/LoadPaths.h"

#include <optional>

#include "content/loader/Consts.h"
#include "content/loader/SafeId.h"
#include "engine/core/Log.h"

namespace ZLK::Loader::LoadPath {
namespace {
using Crosspromo::Icon::CrosspromoIconType;

// A value without a name falls back to its number, so an unnamed value 7 gives "7" and not an
// empty segment.
template <typename E>
std::string NameOf(E value) {
  auto name = Common::Utils::StringEnumConverter::NameOf(value);
  return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

// A remote id as a path segment, or nothing (with a log line) when it is not plain.
std::optional<std::string> Segment(const std::string& id, const char* what, bool emptyAllowed = false) {
  // No value means refused, while an empty string means an allowed empty category; callers must
  // test the optional and not the text.
  if (emptyAllowed && id.empty()) return std::string();
  // IsSafeId admits only characters that the encoder copies through, so an accepted id appears in
  // the path exactly as given.
  if (IsSafeId(id)) return PercentEncodeSegment(id);
  engine::Log::Error("LoadPaths: " + std::string(what) + " '" + id +
                     "' is refused (only 1 to 64 of A-Z a-z 0-9 . _ -, no \"..\", not \".\"); no path is built");
  return std::nullopt;
}
}  // namespace

// Makes a single pass from left to right, so braces inside an argument are copied and not expanded
// again. The text between braces must start with a number, because std::stoul throws otherwise.
// The format "{0}/{1}{2}" with a, b and .c gives a/b.c.
std::string FormatPath(const std::string& format, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(format.size() + 32);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      if (close != std::string::npos) {
        size_t index = std::stoul(format.substr(i + 1, close - i - 1));
        // An index past the arguments adds nothing: "{5}" with three arguments vanishes from the
        // path.
        if (index < args.size()) out += *(args.begin() + index);
        i = close;
        continue;
      }
    }
    // An opening brace with no closing one also ends up here and is copied literally.
    out += format[i];
  }
  return out;
}

std::string PlatformName(Platform platform) { return NameOf(platform); }

std::string AbstractLoadPath::GetExtension(bool withExtension) { return withExtension ? Consts::JsonExtension : ""; }

// Format and file name come from virtual calls, so a subclass can move its file by overriding
// strings alone. Without the extension the last argument is empty.
std::string AbstractLoadPath::GetResourcesPath(Platform platform, bool withExtension) const {
  return FormatPath(_resourcesPathFormat(),
                    {Consts::ZlkFolder, PlatformName(platform), _fileName(), GetExtension(withExtension)});
}

std::string AbstractLoadPath::GetCachePath() const {
  return FormatPath(_cachePathFormat(), {Consts::ZlkFolder, _fileName(), Consts::DataExtension});
}

std::string PlatformDataLoadPath::GetUrl(Platform platform) const {
  return FormatPath(_urlFormat(), {PlatformName(platform), _fileName(), Consts::JsonExtension});
}

// MediationDataLoadPath and AssetBundlesDataLoadPath inherit this method; their overrides decide
// which document it points at. An empty category leaves two slashes in a row, as in
// Android//AppsInfo.
std::string AppInfoLoadPath::GetUrl(Platform platform, const std::string& categoryId,
                                    const std::string& bundleId) const {
  auto g = Segment(categoryId, "category id", true);
  auto b = Segment(bundleId, "bundle id");
  if (!g || !b) return {};
  return FormatPath(_urlFormat(), {PlatformName(platform), *g, *b, _fileName(), Consts::JsonExtension});
}

// The format writes Main directly before the file name, so the inherited name AppInfo becomes
// MainAppInfo.
std::string BackFillPreCacheAppInfoLoadPath::GetResourcesPath(Platform platform, bool withExtension) const {
  return FormatPath(_resourcesPathFormat(), {Consts::ZlkFolder, PlatformName(platform), Consts::CrosspromoFolder,
                                             Consts::BackFillPreCacheFolder, _fileName(), GetExtension(withExtension)});
}

std::string AbstractCrosspromoLoadPath::GetUrl(Platform platform, const std::string& categoryId) const {
  auto g = Segment(categoryId, "category id", true);
  if (!g) return {};
  return FormatPath(_urlFormat(),
                    {PlatformName(platform), *g, Consts::CrosspromoFolder, _fileName(), Consts::JsonExtension});
}

std::string AbstractCrosspromoLoadPath::GetResourcesPath(Platform platform, bool withExtension) const {
  return FormatPath(_resourcesPathFormat(), {Consts::ZlkFolder, PlatformName(platform), Consts::CrosspromoFolder,
                                             _fileName(), GetExtension(withExtension)});
}

std::string AbstractCrosspromoLoadPath::GetCachePath() const {
  return FormatPath(_cachePathFormat(),
                    {Consts::ZlkFolder, Consts::CrosspromoFolder, _fileName(), Consts::DataExtension});
}

}  // namespace ZLK::Loader::LoadPath

namespace ZLK::Loader {
using LoadPath::FormatPath;
using LoadPath::PlatformName;
using LoadPath::Segment;

// These objects have no fields and differ only in their overrides, so one const instance of each
// serves every caller.
const LoadPath::PlatformDataLoadPath LoadPaths::PlatformDataLoadPath;
const LoadPath::AppInfoLoadPath LoadPaths::AppInfoLoadPath;
const LoadPath::MediationDataLoadPath LoadPaths::MediationDataLoadPath;
const LoadPath::CrosspromoBackFillLoadPath LoadPaths::CrosspromoBackFillLoadPath;
const LoadPath::CrosspromoFeaturedLoadPath LoadPaths::CrosspromoFeaturedLoadPath;
const LoadPath::CrosspromoIconLoadPath LoadPaths::CrosspromoIconLoadPath;
const LoadPath::BackFillPreCacheAppInfoLoadPath LoadPaths::BackFillPreCacheAppInfoLoadPath;
const LoadPath::AssetBundlesDataLoadPath LoadPaths::AssetBundlesDataLoadPath;

std::string LoadPaths::GetCrosspromoAppInfoCachePath(const std::string& bundleId) {
  auto b = Segment(bundleId, "bundle id");
  if (!b) return {};
  return FormatPath(CrosspromoAppsInfosCachePathFormat,
                    {Consts::ZlkFolder, Consts::CrosspromoFolder, *b, Consts::DataExtension});
}

// All three checks run before the test, so one call logs each refused value. The format uses {3}
// twice: the ad type name is the folder and also the start of the file name, before the underscore
// and the language.
std::string LoadPaths::GetCrosspromoResourceUrl(Platform platform, const std::string& categoryId,
                                                const std::string& bundleId, Advertisment::AdType adType,
                                                const std::string& languageCode, const std::string& extension) {
  auto g = Segment(categoryId, "category id", true);
  auto b = Segment(bundleId, "bundle id");
  auto l = Segment(languageCode, "language code");
  if (!g || !b || !l) return {};
  return FormatPath(ResourceUrlFormat, {PlatformName(platform), *g, *b, LoadPath::NameOf(adType), *l, extension});
}

namespace {
// The language is a folder here, while in the server path it is part of the file name. The image
// and video copies of one ad differ only in the extension.
std::string ResourceCachePath(const std::string& bundleId, Advertisment::AdType adType, const std::string& languageCode,
                              const char* extension) {
  auto b = Segment(bundleId, "bundle id");
  auto l = Segment(languageCode, "language code");
  if (!b || !l) return {};
  return FormatPath(LoadPaths::CrosspromoResourceCachePathFormat,
                    {Consts::ZlkFolder, Consts::CrosspromoFolder, *b, *l, LoadPath::NameOf(adType), extension});
}
}  // namespace

std::string LoadPaths::GetCrosspromoImageCachePath(const std::string& bundleId, Advertisment::AdType adType,
                                                   const std::string& languageCode) {
  return ResourceCachePath(bundleId, adType, languageCode, Consts::PngExtension);
}

std::string LoadPaths::GetCrosspromoVideoCachePath(const std::string& bundleId, Advertisment::AdType adType,
                                                   const std::string& languageCode) {
  return ResourceCachePath(bundleId, adType, languageCode, Consts::Mp4Extension);
}

// No remote id enters this path, so nothing is refused and the result is not empty.
std::string LoadPaths::GetCrosspromoResourcePreCachePath(Platform platform, Advertisment::AdType adType,
                                                         const std::string& extension) {
  return FormatPath(ResourcePreCacheFormat, {Consts::ZlkFolder, PlatformName(platform), Consts::CrosspromoFolder,
                                             Consts::BackFillPreCacheFolder, LoadPath::NameOf(adType), extension});
}

std::string LoadPaths::GetCrosspromoIconUrl(Platform platform, const std::string& categoryId,
                                            const std::string& bundleId,
                                            Crosspromo::Icon::CrosspromoIconType iconType) {
  auto g = Segment(categoryId, "category id", true);
  auto b = Segment(bundleId, "bundle id");
  if (!g || !b) return {};
  // Every type other than Small is fetched as IconBig.
  const char* file = iconType == Crosspromo::Icon::CrosspromoIconType::Small ? "IconSmall" : "IconBig";
  return FormatPath(IconUrlFormat, {PlatformName(platform), *g, *b, file, Consts::PngExtension});
}

std::string LoadPaths::GetCrosspromoIconCachePath(const std::string& bundleId,
                                                  Crosspromo::Icon::CrosspromoIconType iconType) {
  auto b = Segment(bundleId, "bundle id");
  if (!b) return {};
  using Crosspromo::Icon::CrosspromoIconType;
  // WinPopup shares the cached copy of Big, since both are fetched from the same IconBig file;
  // without this the same picture would be stored twice.
  CrosspromoIconType shown = iconType == CrosspromoIconType::WinPopup ? CrosspromoIconType::Big : iconType;
  return FormatPath(CrosspromoIconCachePathFormat,
                    {Consts::ZlkFolder, Consts::CrosspromoFolder, *b, LoadPath::NameOf(shown), Consts::PngExtension});
}

std::string LoadPaths::GetVoiceBundleUrl(Platform platform, const std::string& categoryId, const std::string& bundleId,
                                         const std::string& languageCode) {
  auto g = Segment(categoryId, "category id", true);
  auto b = Segment(bundleId, "bundle id");
  auto l = Segment(languageCode, "language code");
  if (!g || !b || !l) return {};
  return FormatPath(VoiceBundleUrlFormat, {PlatformName(platform), *g, *b, "voice", *l});
}

std::string LoadPaths::GetGraphicsBundleUrl(Platform platform, const std::string& categoryId,
                                            const std::string& bundleId, const std::string& name, int version) {
  auto g = Segment(categoryId, "category id", true);
  auto b = Segment(bundleId, "bundle id");
  // Name and version are checked as one segment, so the 64 character limit covers both: version 12
  // adds "_12" and leaves 61 for the name.
  auto n = Segment(name + "_" + std::to_string(version), "bundle name");
  if (!g || !b || !n) return {};
  return FormatPath(GraphicsBundleUrlFormat, {PlatformName(platform), *g, *b, *n});
}

}  // namespace ZLK::Loader
