// Where every piece of remote content lives: its path on the content server (relative to the
// content root), its cached copy (relative to the cache root, AppCache) and its copy among the
// app's resources. Ids and language codes taken from remote documents must be plain
// (SafeId.h); a path that would hold any other is refused: the builder logs it and returns "".
// An empty category is let through in server paths only (an app in no category): the request
// then fails at the server.
#pragma once
#include <string>

#include "content/data/ZlkEnums.h"

namespace ZLK::Loader::LoadPath {

class AbstractLoadPath {
 public:
  virtual ~AbstractLoadPath() = default;
  virtual std::string _fileName() const = 0;
  virtual std::string _urlFormat() const = 0;
  virtual std::string _resourcesPathFormat() const { return "{0}/{1}/{2}{3}"; }
  virtual std::string _cachePathFormat() const { return "{0}/{1}{2}"; }
  virtual std::string GetResourcesPath(Platform platform, bool withExtension) const;
  virtual std::string GetCachePath() const;
  static std::string GetExtension(bool withExtension);
};

class PlatformDataLoadPath : public AbstractLoadPath {
 public:
  std::string _fileName() const override { return "PlatformData"; }
  std::string _urlFormat() const override { return "{0}/{1}{2}"; }
  std::string GetUrl(Platform platform) const;
};

// The documents of one app: {P}/{G}/AppsInfo/{B}/...
class AppInfoLoadPath : public AbstractLoadPath {
 public:
  std::string _fileName() const override { return "AppInfo"; }
  std::string _urlFormat() const override { return "{0}/{1}/AppsInfo/{2}/{3}{4}"; }
  std::string GetUrl(Platform platform, const std::string& categoryId, const std::string& bundleId) const;
};

class MediationDataLoadPath : public AppInfoLoadPath {
 public:
  std::string _fileName() const override { return "MediationData"; }
};

class AssetBundlesDataLoadPath : public AppInfoLoadPath {
 public:
  std::string _fileName() const override { return "AssetBundlesData"; }
  std::string _urlFormat() const override { return "{0}/{1}/AppsInfo/{2}/Resources/AssetBundles/{3}{4}"; }
};

class BackFillPreCacheAppInfoLoadPath : public AppInfoLoadPath {
 public:
  std::string _resourcesPathFormat() const override { return "{0}/{1}/{2}/{3}/Main{4}{5}"; }
  std::string GetResourcesPath(Platform platform, bool withExtension) const override;
};

class AbstractCrosspromoLoadPath : public AbstractLoadPath {
 public:
  std::string _urlFormat() const override { return "{0}/{1}/{2}/{3}{4}"; }
  std::string _resourcesPathFormat() const override { return "{0}/{1}/{2}/{3}{4}"; }
  std::string _cachePathFormat() const override { return "{0}/{1}/{2}{3}"; }
  std::string GetUrl(Platform platform, const std::string& categoryId) const;
  std::string GetResourcesPath(Platform platform, bool withExtension) const override;
  std::string GetCachePath() const override;
};

class CrosspromoBackFillLoadPath : public AbstractCrosspromoLoadPath {
 public:
  std::string _fileName() const override { return "CrosspromoBackFill"; }
};
class CrosspromoFeaturedLoadPath : public AbstractCrosspromoLoadPath {
 public:
  std::string _fileName() const override { return "CrosspromoFeatured"; }
};
class CrosspromoIconLoadPath : public AbstractCrosspromoLoadPath {
 public:
  std::string _fileName() const override { return "CrosspromoIcon"; }
};

// "{0}", "{1}", ... of `format` replaced by the arguments in turn.
std::string FormatPath(const std::string& format, std::initializer_list<std::string> args);
// "Android", "iOS" (the value's name).
std::string PlatformName(Platform platform);

}  // namespace ZLK::Loader::LoadPath

namespace ZLK::Loader {

class LoadPaths {
 public:
  static const LoadPath::PlatformDataLoadPath PlatformDataLoadPath;
  static const LoadPath::AppInfoLoadPath AppInfoLoadPath;
  static const LoadPath::MediationDataLoadPath MediationDataLoadPath;
  static const LoadPath::CrosspromoBackFillLoadPath CrosspromoBackFillLoadPath;
  static const LoadPath::CrosspromoFeaturedLoadPath CrosspromoFeaturedLoadPath;
  static const LoadPath::CrosspromoIconLoadPath CrosspromoIconLoadPath;
  static const LoadPath::BackFillPreCacheAppInfoLoadPath BackFillPreCacheAppInfoLoadPath;
  static const LoadPath::AssetBundlesDataLoadPath AssetBundlesDataLoadPath;

  static constexpr const char* CrosspromoAppsInfosCachePathFormat = "{0}/{1}/{2}/AppInfo{3}";
  static constexpr const char* ResourceUrlFormat = "{0}/{1}/AppsInfo/{2}/Resources/{3}/{3}_{4}{5}";
  static constexpr const char* CrosspromoResourceCachePathFormat = "{0}/{1}/{2}/{3}/{4}{5}";
  static constexpr const char* ResourcePreCacheFormat = "{0}/{1}/{2}/{3}/{4}{5}";
  static constexpr const char* IconUrlFormat = "{0}/{1}/AppsInfo/{2}/Resources/{3}{4}";
  static constexpr const char* CrosspromoIconCachePathFormat = "{0}/{1}/{2}/Icon_{3}{4}";
  static constexpr const char* VoiceBundleUrlFormat = "{0}/{1}/AppsInfo/{2}/Resources/AssetBundles/{3}/{4}";
  static constexpr const char* GraphicsBundleUrlFormat = "{0}/{1}/AppsInfo/{2}/Resources/AssetBundles/graphics/{3}";

  static std::string GetCrosspromoAppInfoCachePath(const std::string& bundleId);
  static std::string GetCrosspromoResourceUrl(Platform platform, const std::string& categoryId,
                                              const std::string& bundleId, Advertisment::AdType adType,
                                              const std::string& languageCode, const std::string& extension);
  static std::string GetCrosspromoImageCachePath(const std::string& bundleId, Advertisment::AdType adType,
                                                 const std::string& languageCode);
  static std::string GetCrosspromoVideoCachePath(const std::string& bundleId, Advertisment::AdType adType,
                                                 const std::string& languageCode);
  static std::string GetCrosspromoResourcePreCachePath(Platform platform, Advertisment::AdType adType,
                                                       const std::string& extension);
  static std::string GetCrosspromoIconUrl(Platform platform, const std::string& categoryId, const std::string& bundleId,
                                          Crosspromo::Icon::CrosspromoIconType iconType);
  static std::string GetCrosspromoIconCachePath(const std::string& bundleId,
                                                Crosspromo::Icon::CrosspromoIconType iconType);
  // The asset bundles of the running app (`bundleId`): the voice bundle of a language, and a
  // graphics bundle by its name and version.
  static std::string GetVoiceBundleUrl(Platform platform, const std::string& categoryId, const std::string& bundleId,
                                       const std::string& languageCode);
  static std::string GetGraphicsBundleUrl(Platform platform, const std::string& categoryId, const std::string& bundleId,
                                          const std::string& name, int version);
};

}  // namespace ZLK::Loader
