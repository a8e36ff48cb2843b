// The records the content documents are read into, field by field: the catalogue of the maker's
// apps, an app's info, the own app's mediation settings, the three cross-promotion lists and the
// asset-bundle list. Keys are the field names; see RecordJson.h for how they are read and written.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/data/RecordJson.h"
#include "content/data/ZlkEnums.h"

namespace ZLK::Data {

using Advertisment::AdType;
using Mediation::MediationNetwork;

// Base of the seven root records.
struct AbstractZlkData {
  // Not carried: stamped by the dataset holder when the record is stored.
  std::chrono::system_clock::time_point LastUpdateTime{};
};

// Having a static kFields is what makes a struct a JsonRecord; without it ReadValue would fall
// through to its list branch and not compile.
struct AppData {
  std::string Description;
  std::string BundleId;
  // kFields stays below the members: its initializer can only name members already declared. A
  // member added without an entry here is neither read nor written.
  static constexpr auto kFields =
      std::tuple{Field{"Description", &AppData::Description}, Field{"BundleId", &AppData::BundleId}};
};

// Reading recurses through AppsList, so a wrong value in one app throws out of the whole category
// and document.
struct CategoryData {
  std::string Description;
  std::string CategoryId;
  // A null item is kept as a default entry: [null] gives one AppData with empty strings, so the
  // BundleId of an entry may be empty.
  std::vector<AppData> AppsList;
  static constexpr auto kFields =
      std::tuple{Field{"Description", &CategoryData::Description}, Field{"CategoryId", &CategoryData::CategoryId},
                 Field{"AppsList", &CategoryData::AppsList}};
};

// Root record. LastUpdateTime from the base is not in kFields, so it is lost when the record is
// written and read back.
struct PlatformData : AbstractZlkData {
  // The type is written with its namespace because the member of the same name hides it inside the
  // struct.
  ZLK::Platform Platform = ZLK::Platform::Unknown;
  std::vector<CategoryData> CategoriesData;
  static constexpr auto kFields =
      std::tuple{Field{"Platform", &PlatformData::Platform}, Field{"CategoriesData", &PlatformData::CategoriesData}};
};

// All four are plain strings read without any check of their form; a missing one stays empty,
// which cannot be told from "" in the document.
struct CommonInfo {
  std::string AppName;
  std::string BundleId;
  std::string StoreUrl;
  std::string YouTubeUrl;
  static constexpr auto kFields =
      std::tuple{Field{"AppName", &CommonInfo::AppName}, Field{"BundleId", &CommonInfo::BundleId},
                 Field{"StoreUrl", &CommonInfo::StoreUrl}, Field{"YouTubeUrl", &CommonInfo::YouTubeUrl}};
};

// Each switch is off unless the document turns it on. Only JSON true or false is accepted: 1 or
// "true" throws and the document is refused.
struct MediationModulesStatuses {
  bool ThirdPartyAds = false;
  bool CrosspromoBackFill = false;
  bool CrosspromoFeatured = false;
  bool CrosspromoIcon = false;
  static constexpr auto kFields = std::tuple{Field{"ThirdPartyAds", &MediationModulesStatuses::ThirdPartyAds},
                                             Field{"CrosspromoBackFill", &MediationModulesStatuses::CrosspromoBackFill},
                                             Field{"CrosspromoFeatured", &MediationModulesStatuses::CrosspromoFeatured},
                                             Field{"CrosspromoIcon", &MediationModulesStatuses::CrosspromoIcon}};
};

// One switch of the Statuses list, keyed by ModuleId. Reading does not check for duplicates, so
// two entries with the same id both stay.
struct ZlkAnalyticsModuleStatus {
  std::string ModuleId;
  bool Status = false;
  static constexpr auto kFields = std::tuple{Field{"ModuleId", &ZlkAnalyticsModuleStatus::ModuleId},
                                             Field{"Status", &ZlkAnalyticsModuleStatus::Status}};
};

// The list sits inside an object, {"Statuses": [...]}; a bare array in its place throws, because
// ReadRecord demands an object.
struct AnalyticsModulesStatuses {
  std::vector<ZlkAnalyticsModuleStatus> Statuses;
  static constexpr auto kFields = std::tuple{Field{"Statuses", &AnalyticsModulesStatuses::Statuses}};
};

// One language's entry. LanguageCode is the member PickLocalized compares, so it must keep this
// name in each record used with it.
struct AppLocalization {
  std::string LanguageCode;
  // The member's spelling is also the JSON key. FindKey forgives only letter case, so a key
  // spelled otherwise is skipped and the field stays empty.
  std::string IconDesciption;
  std::string YouTubeUrl;
  // A missing or null type means Image, but a name that is no value throws, as this enum has no
  // Unknown to fall back on.
  Crosspromo::AdsView::CrosspromoAdContentType BannerType = Crosspromo::AdsView::CrosspromoAdContentType::Image;
  static constexpr auto kFields = std::tuple{
      Field{"LanguageCode", &AppLocalization::LanguageCode}, Field{"IconDesciption", &AppLocalization::IconDesciption},
      Field{"YouTubeUrl", &AppLocalization::YouTubeUrl}, Field{"BannerType", &AppLocalization::BannerType}};
};

// Default and List are the two arguments PickLocalized takes: an entry of List wins, and Default
// serves the languages without one.
struct AppLocalizationData {
  // Null when the document gives no default, so a lookup that matches nothing in List then returns
  // null.
  std::shared_ptr<AppLocalization> Default;
  std::vector<AppLocalization> List;
  static constexpr auto kFields =
      std::tuple{Field{"Default", &AppLocalizationData::Default}, Field{"List", &AppLocalizationData::List}};
};

// Sections are held by pointer to keep absence visible: a missing or null section stays null,
// while {} gives a record with its defaults. Test each pointer before use; copying an AppInfoData
// shares the sections.
struct AppInfoData : AbstractZlkData {
  // The full qualification is needed in these four lines, since each member has the name of its
  // own type.
  std::shared_ptr<ZLK::Data::CommonInfo> CommonInfo;
  std::shared_ptr<ZLK::Data::MediationModulesStatuses> MediationModulesStatuses;
  std::shared_ptr<ZLK::Data::AnalyticsModulesStatuses> AnalyticsModulesStatuses;
  std::shared_ptr<ZLK::Data::AppLocalizationData> AppLocalizationData;
  static constexpr auto kFields = std::tuple{Field{"CommonInfo", &AppInfoData::CommonInfo},
                                             Field{"MediationModulesStatuses", &AppInfoData::MediationModulesStatuses},
                                             Field{"AnalyticsModulesStatuses", &AppInfoData::AnalyticsModulesStatuses},
                                             Field{"AppLocalizationData", &AppInfoData::AppLocalizationData}};
};

// One application id of one ad network.
struct AdapterAppIdData {
  std::string AppId;
  // The structs derived below inherit this list, and a pointer to a base member applies to a
  // derived record, so they need no kFields of their own.
  static constexpr auto kFields = std::tuple{Field{"AppId", &AdapterAppIdData::AppId}};
};
// Separate types with the same layout, so one network's id cannot be passed where another's is
// expected.
struct AdMobAdapterData : AdapterAppIdData {};
struct YandexAdapterData : AdapterAppIdData {};
struct OrvelAdsAdapterData : AdapterAppIdData {};
struct IronSourceAdapterData : AdapterAppIdData {};
struct VungleAdapterData : AdapterAppIdData {};

// Needs two values instead of a single AppId, so it stands apart from AdapterAppIdData with its
// own kFields.
struct KidozAdapterData {
  std::string PublisherId;
  std::string SecurityToken;
  static constexpr auto kFields = std::tuple{Field{"PublisherId", &KidozAdapterData::PublisherId},
                                             Field{"SecurityToken", &KidozAdapterData::SecurityToken}};
};

// A null pointer means the document has no section for that network. Adding a network takes a
// member and a kFields entry; a key without an entry is skipped silently.
struct MediationAdaptersData {
  std::shared_ptr<ZLK::Data::AdMobAdapterData> AdMobAdapterData;
  std::shared_ptr<ZLK::Data::YandexAdapterData> YandexAdapterData;
  std::shared_ptr<ZLK::Data::OrvelAdsAdapterData> OrvelAdsAdapterData;
  std::shared_ptr<ZLK::Data::IronSourceAdapterData> IronSourceAdapterData;
  std::shared_ptr<ZLK::Data::KidozAdapterData> KidozAdapterData;
  std::shared_ptr<ZLK::Data::VungleAdapterData> VungleAdapterData;
  static constexpr auto kFields =
      std::tuple{Field{"AdMobAdapterData", &MediationAdaptersData::AdMobAdapterData},
                 Field{"YandexAdapterData", &MediationAdaptersData::YandexAdapterData},
                 Field{"OrvelAdsAdapterData", &MediationAdaptersData::OrvelAdsAdapterData},
                 Field{"IronSourceAdapterData", &MediationAdaptersData::IronSourceAdapterData},
                 Field{"KidozAdapterData", &MediationAdaptersData::KidozAdapterData},
                 Field{"VungleAdapterData", &MediationAdaptersData::VungleAdapterData}};
};

// A zone pairs a network with its ids; either id may be empty, as reading requires neither.
struct MediationZoneData {
  // A network name this build does not know reads as Unknown, and the zone stays in its list, so
  // code walking ZonesData must expect such entries.
  MediationNetwork Network = MediationNetwork::Unknown;
  std::string DefaultZoneId;
  std::string SecondaryZoneId;
  static constexpr auto kFields = std::tuple{Field{"Network", &MediationZoneData::Network},
                                             Field{"DefaultZoneId", &MediationZoneData::DefaultZoneId},
                                             Field{"SecondaryZoneId", &MediationZoneData::SecondaryZoneId}};
};

// Zones are appended in document order and written back the same way, so the priority survives the
// cache. Sorting ZonesData would change it.
struct MediationAdTypeData {
  Advertisment::AdType AdType = Advertisment::AdType::Unknown;
  std::vector<MediationZoneData> ZonesData;  // in priority order
  static constexpr auto kFields =
      std::tuple{Field{"AdType", &MediationAdTypeData::AdType}, Field{"ZonesData", &MediationAdTypeData::ZonesData}};
};

// Root record of the mediation settings. AdaptersData may be null while AdTypesData is filled,
// since neither is required.
struct MediationData : AbstractZlkData {
  std::shared_ptr<MediationAdaptersData> AdaptersData;
  // Nothing here keeps ad types distinct: two entries may share an AdType, and unrecognised ones
  // all read as Unknown.
  std::vector<MediationAdTypeData> AdTypesData;
  static constexpr auto kFields = std::tuple{Field{"AdaptersData", &MediationData::AdaptersData},
                                             Field{"AdTypesData", &MediationData::AdTypesData}};
};

// MainApp and OtherApps are plain strings; nothing here checks them against the catalogue or
// removes MainApp from OtherApps.
struct BackFillLocalizationData {
  std::string LanguageCode;
  std::string MainApp;
  std::vector<std::string> OtherApps;  // in rotation order
  static constexpr auto kFields = std::tuple{Field{"LanguageCode", &BackFillLocalizationData::LanguageCode},
                                             Field{"MainApp", &BackFillLocalizationData::MainApp},
                                             Field{"OtherApps", &BackFillLocalizationData::OtherApps}};
};

// Root record whose Default and List go to PickLocalized. The chosen entry is used whole: an empty
// OtherApps in it is not filled from Default.
struct BackFillData : AbstractZlkData {
  std::shared_ptr<BackFillLocalizationData> Default;
  std::vector<BackFillLocalizationData> List;
  static constexpr auto kFields =
      std::tuple{Field{"Default", &BackFillData::Default}, Field{"List", &BackFillData::List}};
};

// Base of the two settings records.
struct AbstractAdTypeSettings {
  // The three counters must be JSON whole numbers that fit an int: 30 reads, while 30.0 and "30"
  // throw. Negative values are accepted.
  int CooldownTimer = 0;  // minutes after a show before the next
  int LimitShow = 0;
  int ClickDisable = 0;
  // Virtual, so that a derived settings record can be deleted through a pointer to this base.
  virtual ~AbstractAdTypeSettings() = default;
  // Not carried: the type's value name in upper case, for preference keys.
  virtual std::string AdvertismentType() const = 0;
};

// Joins the inherited counters with the ad type they apply to; AdvertismentType() is computed from
// AdType on each call, so it follows a changed value.
struct AdTypeSettingsData : AbstractAdTypeSettings {
  Advertisment::AdType AdType = Advertisment::AdType::Unknown;
  std::string SpecialLink;
  std::string AdvertismentType() const override;
  // The address of an inherited member has the base's pointer type; naming
  // Field<AdTypeSettingsData, int> converts it to this record's.
  static constexpr auto kFields =
      std::tuple{Field<AdTypeSettingsData, int>{"CooldownTimer", &AdTypeSettingsData::CooldownTimer},
                 Field<AdTypeSettingsData, int>{"LimitShow", &AdTypeSettingsData::LimitShow},
                 Field<AdTypeSettingsData, int>{"ClickDisable", &AdTypeSettingsData::ClickDisable},
                 Field{"AdType", &AdTypeSettingsData::AdType}, Field{"SpecialLink", &AdTypeSettingsData::SpecialLink}};
};

// The counterpart of AdTypeSettingsData for icons. The type is under the key "IconType", so the
// two records are not interchangeable in JSON.
struct IconTypeSettingsData : AbstractAdTypeSettings {
  Crosspromo::Icon::CrosspromoIconType IconType = Crosspromo::Icon::CrosspromoIconType::Unknown;
  std::string SpecialLink;
  std::string AdvertismentType() const override;
  static constexpr auto kFields = std::tuple{
      Field<IconTypeSettingsData, int>{"CooldownTimer", &IconTypeSettingsData::CooldownTimer},
      Field<IconTypeSettingsData, int>{"LimitShow", &IconTypeSettingsData::LimitShow},
      Field<IconTypeSettingsData, int>{"ClickDisable", &IconTypeSettingsData::ClickDisable},
      Field{"IconType", &IconTypeSettingsData::IconType}, Field{"SpecialLink", &IconTypeSettingsData::SpecialLink}};
};

// Enabled is off by default, and PickLocalized ignores it: a disabled entry for the language is
// still returned instead of Default, so the caller must test it.
struct FeaturedLocalizationData {
  std::string LanguageCode;
  std::string BundleId;
  bool Enabled = false;
  // Holds records by value, one per ad type as the document lists them; a null item becomes
  // settings with type Unknown and zero counters.
  std::vector<AdTypeSettingsData> AdTypeSettings;
  std::vector<std::string> ShowInApps;
  static constexpr auto kFields = std::tuple{Field{"LanguageCode", &FeaturedLocalizationData::LanguageCode},
                                             Field{"BundleId", &FeaturedLocalizationData::BundleId},
                                             Field{"Enabled", &FeaturedLocalizationData::Enabled},
                                             Field{"AdTypeSettings", &FeaturedLocalizationData::AdTypeSettings},
                                             Field{"ShowInApps", &FeaturedLocalizationData::ShowInApps}};
};

// Root record; with both keys missing it still reads, as a null Default and an empty List.
struct FeaturedData : AbstractZlkData {
  std::shared_ptr<FeaturedLocalizationData> Default;
  std::vector<FeaturedLocalizationData> List;
  static constexpr auto kFields =
      std::tuple{Field{"Default", &FeaturedData::Default}, Field{"List", &FeaturedData::List}};
};

// Same shape as FeaturedLocalizationData, but its settings are listed per icon type under
// "IconTypeSettings".
struct IconLocalizationData {
  std::string LanguageCode;
  std::string BundleId;
  bool Enabled = false;
  std::vector<IconTypeSettingsData> IconTypeSettings;
  std::vector<std::string> ShowInApps;
  static constexpr auto kFields =
      std::tuple{Field{"LanguageCode", &IconLocalizationData::LanguageCode},
                 Field{"BundleId", &IconLocalizationData::BundleId}, Field{"Enabled", &IconLocalizationData::Enabled},
                 Field{"IconTypeSettings", &IconLocalizationData::IconTypeSettings},
                 Field{"ShowInApps", &IconLocalizationData::ShowInApps}};
};

// Root record of the icon lists, chosen by language in the same way as FeaturedData.
struct IconData : AbstractZlkData {
  std::shared_ptr<IconLocalizationData> Default;
  std::vector<IconLocalizationData> List;
  static constexpr auto kFields = std::tuple{Field{"Default", &IconData::Default}, Field{"List", &IconData::List}};
};

struct AssetBundleData {
  int Version = 0;
  std::string Name;
  std::string Hash;  // 128-bit content hash in hexadecimal
  // Read as unsigned 32-bit: 4294967295 fits, while -1 or 4294967296 throws and refuses the
  // document.
  uint32_t Crc = 0;
  // Declaring the other constructor removes the implicit default one, which the list reader needs
  // to create each item.
  AssetBundleData() = default;
  AssetBundleData(std::string name, std::string hash, uint32_t crc)
      : Name(std::move(name)), Hash(std::move(hash)), Crc(crc) {}
  // The three-argument constructor leaves Version at 0, so a record built in code gets its version
  // here.
  void SetVersion(int version) { Version = version; }
  static constexpr auto kFields =
      std::tuple{Field{"Version", &AssetBundleData::Version}, Field{"Name", &AssetBundleData::Name},
                 Field{"Hash", &AssetBundleData::Hash}, Field{"Crc", &AssetBundleData::Crc}};
};

// Root record with two independent lists; a bundle's kind is known only by the list it is in.
struct AssetBundlesData : AbstractZlkData {
  std::vector<AssetBundleData> VoicesBundles;
  std::vector<AssetBundleData> HdGraphicsBundles;
  // Needed by ParseDocument, which creates the root record empty before filling it.
  AssetBundlesData() = default;
  AssetBundlesData(std::vector<AssetBundleData> voices, std::vector<AssetBundleData> hdGraphics)
      : VoicesBundles(std::move(voices)), HdGraphicsBundles(std::move(hdGraphics)) {}
  static constexpr auto kFields = std::tuple{Field{"VoicesBundles", &AssetBundlesData::VoicesBundles},
                                             Field{"HdGraphicsBundles", &AssetBundlesData::HdGraphicsBundles}};
};

// In memory only: the three cross-promotion lists, as the holder has them.
struct CrosspromoData {
  // Without kFields this is no JsonRecord and cannot go through ParseDocument. Any of the three
  // may be null.
  std::shared_ptr<ZLK::Data::BackFillData> BackFillData;
  std::shared_ptr<ZLK::Data::FeaturedData> FeaturedData;
  std::shared_ptr<ZLK::Data::IconData> IconData;
};

// The entry of a list-by-language record for `languageCode`: the first of `list` with exactly that
// code (case-sensitive), else `fallback`. Entries are never merged.
template <typename Entry>
const Entry* PickLocalized(const std::vector<Entry>& list, const std::shared_ptr<Entry>& fallback,
                           const std::string& languageCode) {
  // There is no step from a regional code to its language: with only "pt" listed, "pt-br" gets the
  // fallback.
  for (const Entry& e : list)
    if (e.LanguageCode == languageCode) return &e;
  // The result points into the list or the fallback record and owns nothing: it is null without a
  // fallback, and changing the list may leave it dangling.
  return fallback.get();
}

}  // namespace ZLK::Data
