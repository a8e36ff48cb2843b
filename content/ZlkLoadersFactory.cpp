/*
 * Turns the parameters of one load into a loader object: each method moves its callback and ids
 * into a new loader and adds the web loader looked up at that moment. The factory keeps no pointer
 * to what it makes, so the caller has to hold the result. Nothing here starts a load.
 */
#include "content/ZlkLoadersFactory.h"

#include <utility>

namespace ZLK {

// Takes no category or bundle id: the category is itself worked out from PlatformData, so it is
// not known before this load has answered.
std::shared_ptr<Loader::PlatformDataRuntimeLoader> ZlkLoadersFactory::CreatePlatformDataRuntimeLoader(
    Platform platform, Callback<Data::PlatformData> callback) {
  return std::make_shared<Loader::PlatformDataRuntimeLoader>(platform, std::move(callback), WebLoader());
}

// The strings arrive by value and are moved on, so a caller passing the data holder's fields keeps
// its own copies, and a later change of those fields does not reach this loader. Both ids are
// plain strings: swapping them still compiles, so keep category before bundle.
std::shared_ptr<Loader::AppInfoRuntimeLoader> ZlkLoadersFactory::CreateAppInfoRuntimeLoader(
    Platform platform, Callback<Data::AppInfoData> callback, std::string categoryId, std::string bundleId) {
  return std::make_shared<Loader::AppInfoRuntimeLoader>(platform, std::move(callback), std::move(categoryId),
                                                        std::move(bundleId), WebLoader());
}

std::shared_ptr<Loader::AssetBundlesDataRuntimeLoader> ZlkLoadersFactory::CreateAssetBundlesDataRuntimeLoader(
    Platform platform, Callback<Data::AssetBundlesData> callback, std::string categoryId, std::string bundleId) {
  return std::make_shared<Loader::AssetBundlesDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId),
                                                                 std::move(bundleId), WebLoader());
}

std::shared_ptr<Loader::MediationDataRuntimeLoader> ZlkLoadersFactory::CreateMediationDataRuntimeLoader(
    Platform platform, Callback<Data::MediationData> callback, std::string categoryId, std::string bundleId) {
  return std::make_shared<Loader::MediationDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId),
                                                              std::move(bundleId), WebLoader());
}

// The three list loaders, this one and the two below, are asked for by category alone; no bundle
// id goes in.
std::shared_ptr<Loader::BackFillDataRuntimeLoader> ZlkLoadersFactory::CreateBackFillDataRuntimeLoader(
    Platform platform, Callback<Data::BackFillData> callback, std::string categoryId) {
  return std::make_shared<Loader::BackFillDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId),
                                                             WebLoader());
}

std::shared_ptr<Loader::FeaturedDataRuntimeLoader> ZlkLoadersFactory::CreateFeaturedDataRuntimeLoader(
    Platform platform, Callback<Data::FeaturedData> callback, std::string categoryId) {
  return std::make_shared<Loader::FeaturedDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId),
                                                             WebLoader());
}

std::shared_ptr<Loader::IconDataRuntimeLoader> ZlkLoadersFactory::CreateIconDataRuntimeLoader(
    Platform platform, Callback<Data::IconData> callback, std::string categoryId) {
  return std::make_shared<Loader::IconDataRuntimeLoader>(platform, std::move(callback), std::move(categoryId),
                                                         WebLoader());
}

// The one loader here that takes a failure callback as well. It goes in after the ids and before
// the web loader, unlike the success callback, which follows the platform.
std::shared_ptr<Loader::CrosspromoAppInfoDataRuntimeLoader> ZlkLoadersFactory::CreateCrosspromoAppInfoDataRuntimeLoader(
    Platform platform, Callback<Data::AppInfoData> callback, std::string categoryId, std::string bundleId,
    Loader::CrosspromoAppInfoDataRuntimeLoader::FailedCallback failedCallback) {
  return std::make_shared<Loader::CrosspromoAppInfoDataRuntimeLoader>(platform, std::move(callback),
                                                                      std::move(categoryId), std::move(bundleId),
                                                                      std::move(failedCallback), WebLoader());
}

}  // namespace ZLK
