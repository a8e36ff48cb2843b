// Everything the content framework has fetched, in memory: the own app's identity, platform and
// category, and the current record of each dataset. Each dataset is stored through its own setter,
// which stamps the record and then raises that dataset's event, so a handler reads the new record.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "content/data/ZlkData.h"
#include "engine/core/Event.h"

namespace ZLK {

class ZlkDataHolder {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // `now` stamps the records; by default the app's wall clock (moments in UTC, so a daylight-saving
  // change moves no record's age).
  explicit ZlkDataHolder(Clock now = {});

  std::string BundleId;
  ZLK::Platform Platform = ZLK::Platform::Unknown;
  std::string CategoryId;
  std::shared_ptr<Data::PlatformData> PlatformData;
  std::shared_ptr<Data::AppInfoData> AppInfoData;
  std::shared_ptr<Data::MediationData> MediationData;
  std::shared_ptr<Data::CrosspromoData> CrosspromoData;  // none until the first list is stored
  std::shared_ptr<Data::AssetBundlesData> AssetBundlesData;

  engine::Event<> OnPlatformDataUpdated;
  engine::Event<> OnAppInfoDataUpdated;
  engine::Event<> OnMediationDataUpdated;
  engine::Event<> OnCrosspromoBackFillDataUpdated;
  engine::Event<> OnCrosspromoFeaturedDataUpdated;
  engine::Event<> OnCrosspromoIconDataUpdated;
  engine::Event<> OnAssetBundlesDataUpdated;

  // The application id of the running app, and `platform`. No event.
  void SetPlatform(ZLK::Platform platform);
  // Also finds the own app's category in the catalogue (empty when it is in none).
  void SetPlatformData(std::shared_ptr<Data::PlatformData> platformData);
  void SetAppInfoData(std::shared_ptr<Data::AppInfoData> appInfoData);
  void SetMediationData(std::shared_ptr<Data::MediationData> mediationData);
  void SetAssetBundlesData(std::shared_ptr<Data::AssetBundlesData> assetBundlesData);
  void SetCrosspromoBackFillData(std::shared_ptr<Data::BackFillData> backFillData);
  void SetCrosspromoFeaturedData(std::shared_ptr<Data::FeaturedData> featuredData);
  void SetCrosspromoIconData(std::shared_ptr<Data::IconData> iconData);

 private:
  // A record that is none is refused with a log line: callers drop none before they call.
  bool Stamp(Data::AbstractZlkData* record, const char* what);
  Data::CrosspromoData& Crosspromo();

  Clock now_;
};

// Identity questions of the framework.
struct Utils {
  // The application id of the running app.
  static std::string GetBundleId();
  // The CategoryId of the first category whose AppsList holds an app with exactly this BundleId;
  // "" when there is none.
  static std::string GetCategoryId(const std::vector<Data::CategoryData>& categoriesData, const std::string& bundleId);
};

}  // namespace ZLK
