/*
 * Checks how the content documents are read and written: ParseDocument turns JSON text into a
 * typed record, and WriteDocument turns a record back into text. Text that must be readable goes
 * through the Parse helper, while tests of refused text call ParseDocument themselves and look at
 * the error string. The cases run from the shipped copies through key matching, defaults, enum
 * fallback and number ranges to picking an entry by language. The tests share no records; each
 * builds its own from literals or from the app's resources.
 */
#include "content/data/ZlkData.h"

#include <gtest/gtest.h>

#include <string>

#include "content/loader/LoadPath/LoadPaths.h"
#include "engine/storage/Resources.h"

namespace ZLK::Data {
namespace {
using Crosspromo::AdsView::CrosspromoAdContentType;
using Crosspromo::Icon::CrosspromoIconType;
using Loader::LoadPaths;

// A failed read is reported as a non-fatal failure, with the reader's error and the text, and the
// null pointer is still returned. Callers therefore assert on the result before they look inside
// it.
template <typename T>
std::shared_ptr<T> Parse(const std::string& text) {
  std::string error;
  auto r = ParseDocument<T>(text, error);
  EXPECT_TRUE(r) << error << "\n" << text;
  return r;
}

// The ASSERT macros return only from this function, so a missing or unreadable document does not
// keep the calling test from checking the remaining paths. They also require the return type to be
// void.
template <typename T>
void ExpectShippedCopyReadsAndWritesBack(const std::string& path) {
  SCOPED_TRACE(path);
  // The resource path carries no extension, so it is added here.
  auto text = engine::Resources::LoadText(path + ".json");
  ASSERT_TRUE(text) << "missing";
  std::string error;
  auto record = ParseDocument<T>(*text, error);
  ASSERT_TRUE(record) << error;
  // Keys as listed, in order, enums as names, indented: the document comes back byte for byte.
  EXPECT_EQ(WriteDocument(*record), *text);
}

TEST(ZlkData, EveryShippedCopyOnBothPlatformsReadsAndWritesBackUnchanged) {
  // Eight documents for each of two platforms give 16 checks. AppInfoData is read from two places:
  // the app's own information and the copy kept for the back fill's pre-cache.
  for (Platform p : {Platform::Android, Platform::iOS}) {
    ExpectShippedCopyReadsAndWritesBack<PlatformData>(LoadPaths::PlatformDataLoadPath.GetResourcesPath(p, false));
    ExpectShippedCopyReadsAndWritesBack<AppInfoData>(LoadPaths::AppInfoLoadPath.GetResourcesPath(p, false));
    ExpectShippedCopyReadsAndWritesBack<MediationData>(LoadPaths::MediationDataLoadPath.GetResourcesPath(p, false));
    ExpectShippedCopyReadsAndWritesBack<AssetBundlesData>(
        LoadPaths::AssetBundlesDataLoadPath.GetResourcesPath(p, false));
    ExpectShippedCopyReadsAndWritesBack<BackFillData>(LoadPaths::CrosspromoBackFillLoadPath.GetResourcesPath(p, false));
    ExpectShippedCopyReadsAndWritesBack<FeaturedData>(LoadPaths::CrosspromoFeaturedLoadPath.GetResourcesPath(p, false));
    ExpectShippedCopyReadsAndWritesBack<IconData>(LoadPaths::CrosspromoIconLoadPath.GetResourcesPath(p, false));
    ExpectShippedCopyReadsAndWritesBack<AppInfoData>(
        LoadPaths::BackFillPreCacheAppInfoLoadPath.GetResourcesPath(p, false));
  }
}

TEST(ZlkData, KeysAreFoundInAnyLetterCaseAndUnlistedOnesAreSkipped) {
  // Four keys differ from the field names only in letter case, at three depths of nesting. The
  // unlisted ones are a number inside a category and a whole object at the top, so skipping must
  // cope with nested values too. The enum value "ios" is matched without regard to case as well.
  auto data = Parse<PlatformData>(R"({"platform": "ios", "CATEGORIESDATA": [{"categoryId": "Learning",
      "appslist": [{"bundleID": "com.a"}], "Extra": 1}], "Unlisted": {"x": 1}})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Platform, Platform::iOS);
  ASSERT_EQ(data->CategoriesData.size(), 1u);
  EXPECT_EQ(data->CategoriesData[0].CategoryId, "Learning");
  ASSERT_EQ(data->CategoriesData[0].AppsList.size(), 1u);
  EXPECT_EQ(data->CategoriesData[0].AppsList[0].BundleId, "com.a");
  // The app entry has no description, which leaves an empty string and not an error.
  EXPECT_EQ(data->CategoriesData[0].AppsList[0].Description, "");
  // An exact match wins over one that differs only in case.
  auto zone = Parse<MediationData>(R"({"AdTypesData": [{"adtype": "Banner", "AdType": "Rewarded"}]})");
  ASSERT_TRUE(zone);
  // The inexact "adtype" comes first and says Banner. A reader that took the first key matching in
  // any case would give Banner here, so Rewarded shows that the exact key is preferred whatever
  // the order.
  EXPECT_EQ(zone->AdTypesData[0].AdType, AdType::Rewarded);
}

TEST(ZlkData, MissingKeysAndNullsLeaveDefaults) {
  // An explicit null is handled like a missing key: StoreUrl stays empty and the rest of
  // CommonInfo is kept. Nested records that are absent stay unset, so code using them has to test
  // them before reaching inside.
  auto info = Parse<AppInfoData>(R"({"CommonInfo": {"BundleId": "com.a", "StoreUrl": null}})");
  ASSERT_TRUE(info);
  ASSERT_TRUE(info->CommonInfo);
  EXPECT_EQ(info->CommonInfo->StoreUrl, "");
  EXPECT_FALSE(info->MediationModulesStatuses);
  EXPECT_FALSE(info->AppLocalizationData);
}

// Platform, ad type, network and icon type fall back to Unknown; the banner's type does not.
TEST(ZlkData, UnknownEnumValuesFallBackWhereTheyMay) {
  // The value is a raw piece of JSON pasted into the document, so strings bring their own quotes:
  // "12" stands for the number 12, while R"("OrvelAds")" is a JSON string.
  struct Case {
    const char* value;
    MediationNetwork network;
  } networks[] = {{R"("OrvelAds")", MediationNetwork::OrvelAds},
                  {R"("orvelads")", MediationNetwork::OrvelAds},
                  {"12", MediationNetwork::OrvelAds},
                  // The documents' numbers, gaps and all.
                  {"0", MediationNetwork::Unknown},
                  {"1", MediationNetwork::CrosspromoBackFill},
                  {"2", MediationNetwork::CrosspromoFeatured},
                  {"10", MediationNetwork::Yandex},
                  {"11", MediationNetwork::AdMob},
                  {"13", MediationNetwork::IronSource},
                  {"14", MediationNetwork::Kidoz},
                  {"15", MediationNetwork::Vungle},
                  {"100", MediationNetwork::IronSourceMediation},
                  {R"("IronSourceMediation")", MediationNetwork::IronSourceMediation},
                  {R"("CrosspromoFeatured")", MediationNetwork::CrosspromoFeatured},
                  {"3", MediationNetwork::Unknown},
                  {"5", MediationNetwork::Unknown},
                  {R"("Carrier pigeon")", MediationNetwork::Unknown},
                  {"99", MediationNetwork::Unknown},
                  {"true", MediationNetwork::Unknown}};
  // The ad type is unknown in each of these documents, and a zone id follows the network. Finding
  // "z1" afterwards shows that a value falling back to Unknown does not stop its neighbours from
  // being read.
  for (const Case& c : networks) {
    SCOPED_TRACE(c.value);
    auto m = Parse<MediationData>(std::string(R"({"AdTypesData": [{"AdType": "Nope", "ZonesData": [{"Network": )") +
                                  c.value + R"(, "DefaultZoneId": "z1"}]}]})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->AdTypesData[0].AdType, AdType::Unknown);
    EXPECT_EQ(m->AdTypesData[0].ZonesData[0].Network, c.network);
    EXPECT_EQ(m->AdTypesData[0].ZonesData[0].DefaultZoneId, "z1");
  }
  auto p = Parse<PlatformData>(R"({"Platform": "Windows"})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Platform, Platform::Unknown);
  // One unknown name and one valid number share a list, so the fallback of the first element must
  // not spill over to the second, where 3 gives WinPopup.
  auto icons = Parse<IconData>(R"({"Default": {"IconTypeSettings": [{"IconType": "Huge"}, {"IconType": 3}]}})");
  ASSERT_TRUE(icons);
  EXPECT_EQ(icons->Default->IconTypeSettings[0].IconType, CrosspromoIconType::Unknown);
  EXPECT_EQ(icons->Default->IconTypeSettings[1].IconType, CrosspromoIconType::WinPopup);

  // For rows that are not readable the type is never compared, because no record exists to hold
  // it.
  struct Banner {
    const char* value;
    bool readable;
    CrosspromoAdContentType type;
  } banners[] = {{"1", true, CrosspromoAdContentType::Video},
                 {R"("video")", true, CrosspromoAdContentType::Video},
                 {R"("Image")", true, CrosspromoAdContentType::Image},
                 {R"("Hologram")", false, {}},
                 {"{}", false, {}}};
  for (const Banner& b : banners) {
    SCOPED_TRACE(b.value);
    std::string text = std::string(R"({"CommonInfo": {"BundleId": "com.a"}, "AppLocalizationData": {"List": [)") +
                       R"({"LanguageCode": "de", "BannerType": )" + b.value + "}]}}";
    std::string error;
    auto info = ParseDocument<AppInfoData>(text, error);
    // One bad banner type deep inside the list refuses the whole document: the pointer is null
    // even though CommonInfo is well formed.
    ASSERT_EQ(info != nullptr, b.readable) << error;
    if (info) {
      EXPECT_EQ(info->AppLocalizationData->List[0].BannerType, b.type);
    }
  }
}

TEST(ZlkData, DocumentsThatCannotBeReadGiveNothingAndSayWhy) {
  // The first five are empty, cut short, not JSON at all, or have an array at the root. The last
  // three are valid JSON of the wrong shape: an object where a list belongs, a number for a
  // string, and a string for a list.
  const char* bad[] = {"",
                       "{",
                       "<!DOCTYPE html><html></html>",
                       "[1, 2]",
                       R"({"Platform": "Android", )",
                       R"({"CategoriesData": {"CategoryId": "x"}})",
                       R"({"CategoriesData": [{"CategoryId": 5}]})",
                       R"({"CategoriesData": [{"AppsList": "com.a"}]})"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(ParseDocument<PlatformData>(text, error));
    EXPECT_FALSE(error.empty());
  }
  // The JSON literal null gives no record but is no error either, so a null result with an empty
  // error is a possible answer. The string is a fresh one, so its emptiness afterwards means
  // something.
  std::string error;
  EXPECT_FALSE(ParseDocument<PlatformData>("null", error));
  EXPECT_TRUE(error.empty());
  // Numbers outside their field's range.
  EXPECT_FALSE(ParseDocument<AssetBundlesData>(R"({"VoicesBundles": [{"Crc": -1}]})", error));
  // 2147483648 is one more than the largest signed 32-bit number, so it is refused and not wrapped
  // round to a negative version.
  EXPECT_FALSE(ParseDocument<AssetBundlesData>(R"({"VoicesBundles": [{"Version": 2147483648}]})", error));
  // The extremes themselves are accepted: 4294967295 is the largest unsigned 32-bit value and
  // -2147483648 the smallest signed one.
  auto top = Parse<AssetBundlesData>(R"({"VoicesBundles": [{"Crc": 4294967295, "Version": -2147483648}]})");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->VoicesBundles[0].Crc, 4294967295u);
}

TEST(ZlkData, SettingsNameTheirTypeInUpperCase) {
  AdTypeSettingsData ad;
  ad.AdType = AdType::Interstitial;
  IconTypeSettingsData icon;
  icon.IconType = CrosspromoIconType::Small;
  EXPECT_EQ(ad.AdvertismentType(), "INTERSTITIAL");
  EXPECT_EQ(icon.AdvertismentType(), "SMALL");
  AssetBundleData bundle("voice_en", "00ff", 7);
  // A bundle built from name, hash and CRC starts at version 0 until SetVersion gives it another.
  EXPECT_EQ(bundle.Version, 0);
  bundle.SetVersion(3);
  EXPECT_EQ(bundle.Version, 3);
}

TEST(ZlkData, TheLanguageIsPickedExactlyAndNeverMerged) {
  // "de" is listed twice and its first entry has an empty MainApp. The first entry wins, and its
  // empty field is filled neither from the second one nor from the default.
  auto back = Parse<BackFillData>(R"({"Default": {"LanguageCode": "en", "MainApp": "com.default"},
      "List": [{"LanguageCode": "pt", "MainApp": "com.pt"}, {"LanguageCode": "de", "MainApp": ""},
               {"LanguageCode": "de", "MainApp": "com.second"}]})");
  ASSERT_TRUE(back);
  // Matching is on the exact code: "pt-br" does not shorten to "pt" and "PT" is not lowered, so
  // both get the default entry, as does an empty language.
  struct Case {
    const char* language;
    const char* mainApp;
  } cases[] = {{"pt", "com.pt"}, {"pt-br", "com.default"}, {"PT", "com.default"}, {"de", ""}, {"", "com.default"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const BackFillLocalizationData* pick = PickLocalized(back->List, back->Default, c.language);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->MainApp, c.mainApp);
  }
  BackFillData empty;
  // With neither a matching entry nor a default the answer is null, so callers must check for it.
  EXPECT_EQ(PickLocalized(empty.List, empty.Default, "en"), nullptr);
}

}  // namespace
}  // namespace ZLK::Data
