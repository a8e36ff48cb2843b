// Makes the dataset loaders, one object per load, with the web loader taken from the container.
// The promoted apps' queue and media loaders (AppInfosLoader, ResourcesLoader) join here with the
// cross-promotion.
#pragma once
#include <memory>
#include <string>

#include "content/loader/DatasetLoaders.h"
#include "engine/di/Container.h"

namespace ZLK {

// Holds no state besides the container reference, so its methods can be called in whatever order
// the loads need, and two calls with the same arguments give two separate loaders.
class ZlkLoadersFactory {
 public:
  // Names the callback type that the loader base declares for dataset T, so a signature here
  // follows that declaration if it changes. The typename is required because the type depends on
  // T.
  template <typename T>
  using Callback = typename Data::AbstractLoader<T>::Callback;

  // Stores the container without resolving anything from it, so the web loader need not be bound
  // yet when the factory is built.
  explicit ZlkLoadersFactory(engine::di::Container& container) : _container(container) {}

  std::shared_ptr<Loader::PlatformDataRuntimeLoader> CreatePlatformDataRuntimeLoader(
      Platform platform, Callback<Data::PlatformData> callback);
  std::shared_ptr<Loader::AppInfoRuntimeLoader> CreateAppInfoRuntimeLoader(Platform platform,
                                                                           Callback<Data::AppInfoData> callback,
                                                                           std::string categoryId,
                                                                           std::string bundleId);
  std::shared_ptr<Loader::AssetBundlesDataRuntimeLoader> CreateAssetBundlesDataRuntimeLoader(
      Platform platform, Callback<Data::AssetBundlesData> callback, std::string categoryId, std::string bundleId);
  std::shared_ptr<Loader::MediationDataRuntimeLoader> CreateMediationDataRuntimeLoader(
      Platform platform, Callback<Data::MediationData> callback, std::string categoryId, std::string bundleId);
  std::shared_ptr<Loader::BackFillDataRuntimeLoader> CreateBackFillDataRuntimeLoader(
      Platform platform, Callback<Data::BackFillData> callback, std::string categoryId);
  std::shared_ptr<Loader::FeaturedDataRuntimeLoader> CreateFeaturedDataRuntimeLoader(
      Platform platform, Callback<Data::FeaturedData> callback, std::string categoryId);
  std::shared_ptr<Loader::IconDataRuntimeLoader> CreateIconDataRuntimeLoader(Platform platform,
                                                                             Callback<Data::IconData> callback,
                                                                             std::string categoryId);
  std::shared_ptr<Loader::CrosspromoAppInfoDataRuntimeLoader> CreateCrosspromoAppInfoDataRuntimeLoader(
      Platform platform, Callback<Data::AppInfoData> callback, std::string categoryId, std::string bundleId,
      Loader::CrosspromoAppInfoDataRuntimeLoader::FailedCallback failedCallback);

 private:
  // Looked up anew for each loader. The result is a plain pointer that the factory neither owns
  // nor checks: when the container has no web loader, null goes on to the loader's constructor.
  Loader::ZlkWebLoader* WebLoader() { return _container.TryResolve<Loader::ZlkWebLoader>(); }

  // A reference, not a copy: the container has to outlive the factory, since each Create call goes
  // back to it.
  engine::di::Container& _container;
};

}  // namespace ZLK
