// The dataset loaders: each fetches one document and answers its callback exactly once, with the
// server's copy when it reads (written to the cache after the callback), else the cached copy of an
// earlier run, else the copy shipped with the app, else none. A document that downloads but does
// not read is treated as a failed download: the cache keeps what it had. The answer also says
// where the record came from, so the controller can fetch a fallback copy again later.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/files/FileManager.h"
#include "content/data/RecordJson.h"
#include "content/data/ZlkData.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "content/loader/ZlkWebLoader.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace ZLK::Data {

enum class LoadSource { None, Server, Cache, Shipped };

template <typename T>
class AbstractLoader {
 public:
  using Callback = std::function<void(std::shared_ptr<T>, LoadSource)>;

  AbstractLoader(Platform platform, Callback successLoadCallback)
      : _platform(platform), _successLoadCallback(std::move(successLoadCallback)) {}
  virtual ~AbstractLoader() = default;

  // The document's path relative to the content root ("" when an id in it was refused).
  virtual std::string _url() const = 0;
  // The shipped copy among the resources, without extension; "" when there is none.
  virtual std::string _resourcesPath() const = 0;
  // A sequence that starts the download and ends at once; the answer comes through the callback.
  virtual engine::Coroutine Load() = 0;
  virtual void LoadingBreak() {}
  virtual void Save(std::shared_ptr<T> record) = 0;

 protected:
  void Answer(std::shared_ptr<T> record, LoadSource source) {
    if (!_successLoadCallback) return;
    const LoadSource from = record ? source : LoadSource::None;
    _successLoadCallback(std::move(record), from);
  }

  Platform _platform;
  Callback _successLoadCallback;
};

template <typename T>
class AbstractRuntimeLoader : public AbstractLoader<T>, public std::enable_shared_from_this<AbstractRuntimeLoader<T>> {
 public:
  using typename AbstractLoader<T>::Callback;

  AbstractRuntimeLoader(Platform platform, Callback callback, Loader::ZlkWebLoader* zlkWebLoader)
      : AbstractLoader<T>(platform, std::move(callback)), _zlkWebLoader(zlkWebLoader) {}

  // The loader must be held by a shared_ptr: the pending request keeps it alive.
  engine::Coroutine Load() override { return Run(this->shared_from_this()); }

  void LoadingBreak() override {
    _fallbackSource = LoadSource::None;
    std::shared_ptr<T> record = LoadCachedData();
    this->Answer(std::move(record), _fallbackSource);
  }

  void Save(std::shared_ptr<T> record) override {
    // The caller has the record first; a callback that reads the cache still sees the old copy.
    this->Answer(record, LoadSource::Server);
    const std::string path = _cachePath();
    if (path.empty()) return;
    // A write that fails is logged by the gateway and otherwise ignored.
    Common::Utils::FileManager::Save(path, WriteDocument(*record));
  }

  // The cache file relative to AppCache ("" when an id in it was refused).
  virtual std::string _cachePath() const = 0;

  virtual std::shared_ptr<T> LoadCachedData() {
    const std::string path = _cachePath();
    if (path.empty() || !Common::Utils::FileManager::IsFileExists(path)) return LoadPrecachedData();
    const std::string text = Common::Utils::FileManager::Load(path);
    std::string error;
    std::shared_ptr<T> record = text.empty() ? nullptr : ParseDocument<T>(text, error);
    if (!record) {
      // Empty, "null" or unreadable: the shipped copy is still better than nothing.
      engine::Log::Warning("ZLK: the cache file " + path + " gives no record (" +
                           (text.empty()    ? std::string("empty or not Base64")
                            : error.empty() ? "null"
                                            : error) +
                           "); using the shipped copy");
      return LoadPrecachedData();
    }
    _fallbackSource = LoadSource::Cache;
    return record;
  }

  virtual std::shared_ptr<T> LoadPrecachedData() {
    const std::string path = this->_resourcesPath();
    if (path.empty()) return nullptr;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
      engine::Log::Warning("ZLK: no shipped copy at " + path);
      return nullptr;
    }
    std::string error;
    std::shared_ptr<T> record = ParseDocument<T>(*text, error);
    if (!record) {
      engine::Log::Warning("ZLK: the shipped copy " + path + " gives no record (" + (error.empty() ? "null" : error) +
                           ")");
      return nullptr;
    }
    _fallbackSource = LoadSource::Shipped;
    return record;
  }

 protected:
  void ProcessJson(const std::string& json) {
    if (json.empty()) {
      engine::Log::Warning("ZLK: " + this->_url() + " came back empty");
      LoadingBreak();
      return;
    }
    std::string error;
    std::shared_ptr<T> record = ParseDocument<T>(json, error);
    if (!record) {
      engine::Log::Warning("ZLK: " + this->_url() + " does not read (" + (error.empty() ? "null" : error) + ")");
      LoadingBreak();
      return;
    }
    Save(std::move(record));
  }

  Loader::ZlkWebLoader* _zlkWebLoader = nullptr;

 private:
  static engine::Coroutine Run(std::shared_ptr<AbstractRuntimeLoader> self) {
    if (!self->_zlkWebLoader) {
      engine::Log::Error("ZLK: no web loader; answering from the fallbacks");
      self->LoadingBreak();
      co_return;
    }
    self->_zlkWebLoader->Load(
        self->_url(), [self](const engine::net::HttpResponse& r) { self->ProcessJson(r.body); },
        [self] { self->LoadingBreak(); });
    co_return;
  }

  LoadSource _fallbackSource = LoadSource::None;
};

}  // namespace ZLK::Data

namespace ZLK::Loader {

using Data::AbstractRuntimeLoader;

class PlatformDataRuntimeLoader : public AbstractRuntimeLoader<Data::PlatformData> {
 public:
  PlatformDataRuntimeLoader(Platform platform, Callback callback, ZlkWebLoader* webLoader)
      : AbstractRuntimeLoader(platform, std::move(callback), webLoader) {}
  std::string _url() const override { return LoadPaths::PlatformDataLoadPath.GetUrl(_platform); }
  std::string _resourcesPath() const override {
    return LoadPaths::PlatformDataLoadPath.GetResourcesPath(_platform, false);
  }
  std::string _cachePath() const override { return LoadPaths::PlatformDataLoadPath.GetCachePath(); }
};

// The documents of one app (own app: category and bundle id of the running app).
template <typename T, const auto& Path>
class AppDocumentRuntimeLoader : public AbstractRuntimeLoader<T> {
 public:
  using typename AbstractRuntimeLoader<T>::Callback;
  AppDocumentRuntimeLoader(Platform platform, Callback callback, std::string categoryId, std::string bundleId,
                           ZlkWebLoader* webLoader)
      : AbstractRuntimeLoader<T>(platform, std::move(callback), webLoader),
        _categoryId(std::move(categoryId)),
        _bundleId(std::move(bundleId)) {}
  std::string _url() const override { return Path.GetUrl(this->_platform, _categoryId, _bundleId); }
  std::string _resourcesPath() const override { return Path.GetResourcesPath(this->_platform, false); }
  std::string _cachePath() const override { return Path.GetCachePath(); }

 protected:
  std::string _categoryId;
  std::string _bundleId;
};

using AppInfoRuntimeLoader = AppDocumentRuntimeLoader<Data::AppInfoData, LoadPaths::AppInfoLoadPath>;
using MediationDataRuntimeLoader = AppDocumentRuntimeLoader<Data::MediationData, LoadPaths::MediationDataLoadPath>;
using AssetBundlesDataRuntimeLoader =
    AppDocumentRuntimeLoader<Data::AssetBundlesData, LoadPaths::AssetBundlesDataLoadPath>;

// The three cross-promotion lists of a category.
template <typename T, const auto& Path>
class CrosspromoListRuntimeLoader : public AbstractRuntimeLoader<T> {
 public:
  using typename AbstractRuntimeLoader<T>::Callback;
  CrosspromoListRuntimeLoader(Platform platform, Callback callback, std::string categoryId, ZlkWebLoader* webLoader)
      : AbstractRuntimeLoader<T>(platform, std::move(callback), webLoader), _categoryId(std::move(categoryId)) {}
  std::string _url() const override { return Path.GetUrl(this->_platform, _categoryId); }
  std::string _resourcesPath() const override { return Path.GetResourcesPath(this->_platform, false); }
  std::string _cachePath() const override { return Path.GetCachePath(); }

 private:
  std::string _categoryId;
};

using BackFillDataRuntimeLoader =
    CrosspromoListRuntimeLoader<Data::BackFillData, LoadPaths::CrosspromoBackFillLoadPath>;
using FeaturedDataRuntimeLoader =
    CrosspromoListRuntimeLoader<Data::FeaturedData, LoadPaths::CrosspromoFeaturedLoadPath>;
using IconDataRuntimeLoader = CrosspromoListRuntimeLoader<Data::IconData, LoadPaths::CrosspromoIconLoadPath>;

// A promoted app's info: cached in a file of its own, nothing shipped; an app found neither on the
// server nor in the cache is reported through the failure callback.
class CrosspromoAppInfoDataRuntimeLoader : public AbstractRuntimeLoader<Data::AppInfoData> {
 public:
  using FailedCallback = std::function<void(const std::string& bundleId)>;
  CrosspromoAppInfoDataRuntimeLoader(Platform platform, Callback callback, std::string categoryId, std::string bundleId,
                                     FailedCallback failedCallback, ZlkWebLoader* webLoader)
      : AbstractRuntimeLoader(platform, std::move(callback), webLoader),
        _categoryId(std::move(categoryId)),
        _bundleId(std::move(bundleId)),
        _failedCallback(std::move(failedCallback)) {}
  std::string _url() const override { return LoadPaths::AppInfoLoadPath.GetUrl(_platform, _categoryId, _bundleId); }
  std::string _resourcesPath() const override { return {}; }
  std::string _cachePath() const override { return LoadPaths::GetCrosspromoAppInfoCachePath(_bundleId); }
  std::shared_ptr<Data::AppInfoData> LoadPrecachedData() override {
    if (_failedCallback) _failedCallback(_bundleId);
    return nullptr;
  }

 private:
  std::string _categoryId;
  std::string _bundleId;
  FailedCallback _failedCallback;
};

}  // namespace ZLK::Loader
