/*
 * Keeps the identity fields and the dataset records that the rest of the framework reads. The
 * dataset setters follow one path: Stamp refuses a null record or dates it, the pointer moves into
 * its field, and the event is raised last. SetPlatform has to run before SetPlatformData, because
 * the category lookup compares against the BundleId stored there. The three cross-promotion lists
 * share one CrosspromoData object, made when first needed.
 */
#include "content/ZlkDataHolder.h"

#include <utility>

#include "app/platform/AppPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace ZLK {

// An empty std::function tests false and is replaced here, so Stamp can call now_ unchecked;
// calling an empty one would throw.
ZlkDataHolder::ZlkDataHolder(Clock now) : now_(now ? std::move(now) : Clock([] { return engine::WallClock::Now(); })) {}

bool ZlkDataHolder::Stamp(Data::AbstractZlkData* record, const char* what) {
  if (!record) {
    engine::Log::Error(std::string("ZlkDataHolder: no ") + what + " to store; the one held is kept");
    return false;
  }
  record->LastUpdateTime = now_();
  return true;
}

// The setters come here only after Stamp has accepted a list, so a refused first list leaves
// CrosspromoData null.
Data::CrosspromoData& ZlkDataHolder::Crosspromo() {
  if (!CrosspromoData) CrosspromoData = std::make_shared<Data::CrosspromoData>();
  return *CrosspromoData;
}

void ZlkDataHolder::SetPlatform(ZLK::Platform platform) {
  BundleId = Utils::GetBundleId();
  Platform = platform;
}

void ZlkDataHolder::SetPlatformData(std::shared_ptr<Data::PlatformData> platformData) {
  if (!Stamp(platformData.get(), "PlatformData")) return;
  PlatformData = std::move(platformData);
  // Reads through the member because the parameter is already moved from. The lookup comes before
  // the event, so handlers find the category that matches the new catalogue.
  CategoryId = Utils::GetCategoryId(PlatformData->CategoriesData, BundleId);
  OnPlatformDataUpdated();
}

void ZlkDataHolder::SetAppInfoData(std::shared_ptr<Data::AppInfoData> appInfoData) {
  if (!Stamp(appInfoData.get(), "AppInfoData")) return;
  AppInfoData = std::move(appInfoData);
  OnAppInfoDataUpdated();
}

void ZlkDataHolder::SetMediationData(std::shared_ptr<Data::MediationData> mediationData) {
  if (!Stamp(mediationData.get(), "MediationData")) return;
  MediationData = std::move(mediationData);
  OnMediationDataUpdated();
}

void ZlkDataHolder::SetAssetBundlesData(std::shared_ptr<Data::AssetBundlesData> assetBundlesData) {
  if (!Stamp(assetBundlesData.get(), "AssetBundlesData")) return;
  AssetBundlesData = std::move(assetBundlesData);
  OnAssetBundlesDataUpdated();
}

void ZlkDataHolder::SetCrosspromoBackFillData(std::shared_ptr<Data::BackFillData> backFillData) {
  if (!Stamp(backFillData.get(), "BackFillData")) return;
  Crosspromo().BackFillData = std::move(backFillData);
  OnCrosspromoBackFillDataUpdated();
}

void ZlkDataHolder::SetCrosspromoFeaturedData(std::shared_ptr<Data::FeaturedData> featuredData) {
  if (!Stamp(featuredData.get(), "FeaturedData")) return;
  Crosspromo().FeaturedData = std::move(featuredData);
  OnCrosspromoFeaturedDataUpdated();
}

void ZlkDataHolder::SetCrosspromoIconData(std::shared_ptr<Data::IconData> iconData) {
  if (!Stamp(iconData.get(), "IconData")) return;
  Crosspromo().IconData = std::move(iconData);
  OnCrosspromoIconDataUpdated();
}

std::string Utils::GetBundleId() { return Common::AppPlatform::ApplicationIdentifier(); }

std::string Utils::GetCategoryId(const std::vector<Data::CategoryData>& categoriesData, const std::string& bundleId) {
  for (const auto& category : categoriesData)
    for (const auto& app : category.AppsList)
      if (app.BundleId == bundleId) return category.CategoryId;
  return {};
}

}  // namespace ZLK
