/*
 * Checks the rules that turn a platform, a category, an app id and a language into server URLs,
 * cache paths and shipped resource paths. The first two tests are tables that pin the exact
 * strings LoadPaths gives for good input. The others cover what those strings rest on: ids that
 * IsSafeId turns down give an empty path and a log line, segments are percent-encoded byte by
 * byte, and a language code is matched exactly to its regional server. The tests share no state,
 * so they can run in any order.
 */
#include "content/loader/LoadPath/LoadPaths.h"

#include <gtest/gtest.h>

#include <string>

#include "content/loader/Consts.h"
#include "content/loader/SafeId.h"
#include "support/LogCapture.h"

namespace ZLK::Loader {
namespace {
using Advertisment::AdType;
using Crosspromo::Icon::CrosspromoIconType;

// The three kinds of path differ in what they carry. A URL starts with the platform and, except
// for the platform data, goes on with the category. A cache path names no platform at all and ends
// in .dat. A resources path has the platform after ZLK, and its flag decides whether .json is
// appended: false gives ZLK/Android/PlatformData, true gives ZLK/Android/PlatformData.json.
TEST(LoadPaths, EveryDatasetHasItsServerCacheAndShippedPath) {
  const auto P = Platform::Android;
  struct Row {
    std::string got, want;
  } rows[] = {
      {LoadPaths::PlatformDataLoadPath.GetUrl(P), "Android/PlatformData.json"},
      {LoadPaths::PlatformDataLoadPath.GetCachePath(), "ZLK/PlatformData.dat"},
      {LoadPaths::PlatformDataLoadPath.GetResourcesPath(P, false), "ZLK/Android/PlatformData"},
      {LoadPaths::PlatformDataLoadPath.GetResourcesPath(P, true), "ZLK/Android/PlatformData.json"},
      {LoadPaths::AppInfoLoadPath.GetUrl(P, "G1", "com.b"), "Android/G1/AppsInfo/com.b/AppInfo.json"},
      {LoadPaths::AppInfoLoadPath.GetCachePath(), "ZLK/AppInfo.dat"},
      {LoadPaths::AppInfoLoadPath.GetResourcesPath(P, false), "ZLK/Android/AppInfo"},
      {LoadPaths::MediationDataLoadPath.GetUrl(P, "G1", "com.b"), "Android/G1/AppsInfo/com.b/MediationData.json"},
      {LoadPaths::MediationDataLoadPath.GetCachePath(), "ZLK/MediationData.dat"},
      {LoadPaths::MediationDataLoadPath.GetResourcesPath(P, false), "ZLK/Android/MediationData"},
      {LoadPaths::AssetBundlesDataLoadPath.GetUrl(P, "G1", "com.b"),
       "Android/G1/AppsInfo/com.b/Resources/AssetBundles/AssetBundlesData.json"},
      {LoadPaths::AssetBundlesDataLoadPath.GetCachePath(), "ZLK/AssetBundlesData.dat"},
      {LoadPaths::AssetBundlesDataLoadPath.GetResourcesPath(P, false), "ZLK/Android/AssetBundlesData"},
      {LoadPaths::CrosspromoBackFillLoadPath.GetUrl(P, "G1"), "Android/G1/Crosspromo/CrosspromoBackFill.json"},
      {LoadPaths::CrosspromoBackFillLoadPath.GetCachePath(), "ZLK/Crosspromo/CrosspromoBackFill.dat"},
      {LoadPaths::CrosspromoBackFillLoadPath.GetResourcesPath(P, false), "ZLK/Android/Crosspromo/CrosspromoBackFill"},
      {LoadPaths::CrosspromoFeaturedLoadPath.GetUrl(P, "G1"), "Android/G1/Crosspromo/CrosspromoFeatured.json"},
      {LoadPaths::CrosspromoFeaturedLoadPath.GetCachePath(), "ZLK/Crosspromo/CrosspromoFeatured.dat"},
      {LoadPaths::CrosspromoFeaturedLoadPath.GetResourcesPath(P, false), "ZLK/Android/Crosspromo/CrosspromoFeatured"},
      {LoadPaths::CrosspromoIconLoadPath.GetUrl(P, "G1"), "Android/G1/Crosspromo/CrosspromoIcon.json"},
      {LoadPaths::CrosspromoIconLoadPath.GetCachePath(), "ZLK/Crosspromo/CrosspromoIcon.dat"},
      {LoadPaths::CrosspromoIconLoadPath.GetResourcesPath(P, true), "ZLK/Android/Crosspromo/CrosspromoIcon.json"},
      {LoadPaths::BackFillPreCacheAppInfoLoadPath.GetResourcesPath(P, false),
       "ZLK/Android/Crosspromo/BackFillPreCache/MainAppInfo"},
      // iOS keeps its letter case in every path.
      {LoadPaths::PlatformDataLoadPath.GetUrl(Platform::iOS), "iOS/PlatformData.json"},
      {LoadPaths::CrosspromoIconLoadPath.GetResourcesPath(Platform::iOS, false), "ZLK/iOS/Crosspromo/CrosspromoIcon"},
      // An app in no category: the request will simply fail at the server.
      {LoadPaths::AppInfoLoadPath.GetUrl(P, "", "com.b"), "Android//AppsInfo/com.b/AppInfo.json"},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want);
}

// The language sits in the file name on the server (Banner_pt-br.png) but is a folder in the cache
// (com.b/de/Interstitial.png). The icon rows pin a difference too: WinPopup shares the big picture
// in both places, while Unknown asks the server for IconBig.png yet is cached as Icon_Unknown.png,
// apart from Icon_Big.png.
TEST(LoadPaths, PromotedAppsMediaAndIconsHaveTheirPaths) {
  const auto P = Platform::iOS;
  struct Row {
    std::string got, want;
  } rows[] = {
      {LoadPaths::GetCrosspromoAppInfoCachePath("com.b"), "ZLK/Crosspromo/com.b/AppInfo.dat"},
      {LoadPaths::GetCrosspromoResourceUrl(P, "G1", "com.b", AdType::Banner, "pt-br", ".png"),
       "iOS/G1/AppsInfo/com.b/Resources/Banner/Banner_pt-br.png"},
      {LoadPaths::GetCrosspromoResourceUrl(P, "G1", "com.b", AdType::Rewarded, "en", ""),
       "iOS/G1/AppsInfo/com.b/Resources/Rewarded/Rewarded_en"},
      {LoadPaths::GetCrosspromoImageCachePath("com.b", AdType::Interstitial, "de"),
       "ZLK/Crosspromo/com.b/de/Interstitial.png"},
      {LoadPaths::GetCrosspromoVideoCachePath("com.b", AdType::Rewarded, "de"), "ZLK/Crosspromo/com.b/de/Rewarded.mp4"},
      {LoadPaths::GetCrosspromoResourcePreCachePath(P, AdType::Banner, ".png"),
       "ZLK/iOS/Crosspromo/BackFillPreCache/Banner.png"},
      {LoadPaths::GetCrosspromoIconUrl(P, "G1", "com.b", CrosspromoIconType::Small),
       "iOS/G1/AppsInfo/com.b/Resources/IconSmall.png"},
      {LoadPaths::GetCrosspromoIconUrl(P, "G1", "com.b", CrosspromoIconType::Big),
       "iOS/G1/AppsInfo/com.b/Resources/IconBig.png"},
      {LoadPaths::GetCrosspromoIconUrl(P, "G1", "com.b", CrosspromoIconType::WinPopup),
       "iOS/G1/AppsInfo/com.b/Resources/IconBig.png"},
      {LoadPaths::GetCrosspromoIconUrl(P, "G1", "com.b", CrosspromoIconType::Unknown),
       "iOS/G1/AppsInfo/com.b/Resources/IconBig.png"},
      {LoadPaths::GetCrosspromoIconCachePath("com.b", CrosspromoIconType::Small),
       "ZLK/Crosspromo/com.b/Icon_Small.png"},
      {LoadPaths::GetCrosspromoIconCachePath("com.b", CrosspromoIconType::WinPopup),
       "ZLK/Crosspromo/com.b/Icon_Big.png"},
      {LoadPaths::GetCrosspromoIconCachePath("com.b", CrosspromoIconType::Unknown),
       "ZLK/Crosspromo/com.b/Icon_Unknown.png"},
      {LoadPaths::GetVoiceBundleUrl(P, "G1", "com.own", "de"),
       "iOS/G1/AppsInfo/com.own/Resources/AssetBundles/voice/de"},
      {LoadPaths::GetGraphicsBundleUrl(P, "G1", "com.own", "hd_pictures", 2),
       "iOS/G1/AppsInfo/com.own/Resources/AssetBundles/graphics/hd_pictures_2"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want);
}

// Ids from remote documents never shape a path: each hostile one is refused before any is built.
TEST(LoadPaths, HostileIdsAreRefusedBeforeAnyPathIsBuilt) {
  // Each entry breaks the id rule in its own way: parent folders, either slash, a query mark, a
  // space, dots already percent-encoded, a letter outside ASCII, a line break, a lone dot, and 65
  // characters, one over the longest id allowed.
  const std::string hostile[] = {"..",     "../../etc",          "a/b", "a\\b", "a..b", "com.b?x=1", "com b",
                                 "%2e%2e", std::string(65, 'a'), "ü",   "a\nb", "."};
  for (const std::string& id : hostile) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(IsSafeId(id));
    // Made anew for each id, so the count below starts at zero, and made after the IsSafeId check
    // so that only the path builders are counted.
    test_support::LogCapture log;
    EXPECT_EQ(LoadPaths::AppInfoLoadPath.GetUrl(Platform::Android, "G1", id), "");
    EXPECT_EQ(LoadPaths::AppInfoLoadPath.GetUrl(Platform::Android, id, "com.b"), "");
    EXPECT_EQ(LoadPaths::CrosspromoIconLoadPath.GetUrl(Platform::Android, id), "");
    EXPECT_EQ(LoadPaths::GetCrosspromoAppInfoCachePath(id), "");
    // A language code is held to the same rule as an app id, since it becomes a folder in the
    // cache path and part of the file name in the URL.
    EXPECT_EQ(LoadPaths::GetCrosspromoImageCachePath("com.b", AdType::Banner, id), "");
    EXPECT_EQ(LoadPaths::GetCrosspromoResourceUrl(Platform::Android, "G1", "com.b", AdType::Banner, id, ".png"), "");
    EXPECT_EQ(LoadPaths::GetCrosspromoIconCachePath(id, CrosspromoIconType::Big), "");
    // Seven builder calls stand above, each with one bad id, and each logs its refusal exactly
    // once. A builder call added to this loop has to raise the number.
    EXPECT_EQ(log.Count("is refused"), 7) << log.Text();
  }
  // An empty id has no place in a cache path (it would name another file).
  EXPECT_EQ(LoadPaths::GetCrosspromoAppInfoCachePath(""), "");
  // The longest id that passes; with the 65 in the list above this pins the limit from both sides.
  EXPECT_TRUE(IsSafeId(std::string(64, 'a')));
  // Capitals, digits, dot, underscore and hyphen are all allowed in an id.
  EXPECT_TRUE(IsSafeId("com.Vantrel_app-2"));
}

TEST(LoadPaths, SegmentsArePercentEncoded) {
  EXPECT_EQ(PercentEncodeSegment("com.b-1_x~"), "com.b-1_x~");
  // The slash becomes %2F, so the text stays one segment, and the percent sign itself becomes %25,
  // so a later decoding gives back the same text.
  EXPECT_EQ(PercentEncodeSegment("a/b c%"), "a%2Fb%20c%25");
  // Encoding works on bytes, not letters: the two UTF-8 bytes of ü give two escapes.
  EXPECT_EQ(PercentEncodeSegment("\xC3\xBC"), "%C3%BC");
}

// The match is on the whole code and its letter case: pt-br goes to La while plain pt goes to Eu,
// and neither DE nor pt-BR finds a server. A code without a region gives nullopt, not a default
// server.
TEST(LoadPaths, LanguagesFindTheirRegionalServerExactly) {
  struct Case {
    const char* language;
    std::optional<ServerId> server;
  } cases[] = {{"de", ServerId::Eu},     {"pt-br", ServerId::La}, {"pt", ServerId::Eu}, {"fa-ir", ServerId::Ar},
               {"es-mx", ServerId::Usa}, {"uk", ServerId::Cis},   {"th", ServerId::Id}, {"DE", std::nullopt},
               {"pt-BR", std::nullopt},  {"nl", std::nullopt},    {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(Consts::RegionFor(c.language), c.server) << c.language;
  // Pins the size of the table, so an entry added or dropped fails here even if no case above
  // names it.
  EXPECT_EQ(Consts::RegionsServer().size(), 23u);
}

}  // namespace
}  // namespace ZLK::Loader
