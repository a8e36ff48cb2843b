// What the presenters hand the views for an app's cached media, the shipped back-fill copy when the
// media are missing, and when a featured ad reports itself loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/crosspromo/CrosspromoAds.h"
#include "content/crosspromo/PromotedAppsFixture.h"
#include "engine/render/Png.h"
#include "engine/storage/Resources.h"

namespace ZLK::Crosspromo {
namespace {
using crosspromo_test::kDino;
using crosspromo_test::kTrain;
using Loader::LoadPaths;
using Media = AdsView::CrosspromoAdContentType;

const std::string kBannerPng = "Resources/Banner/Banner_en.png";
const std::string kBannerMp4 = "Resources/Banner/Banner_en.mp4";
const std::string kInterstitialPng = "Resources/Interstitial/Interstitial_en.png";
const std::string kRewardedMp4 = "Resources/Rewarded/Rewarded_en.mp4";
const std::string kIconBig = "Resources/IconBig.png";

std::string ShippedSize(AdType type) {
  auto bytes = engine::Resources::LoadBytes(LoadPaths::GetCrosspromoResourcePreCachePath(Platform::Android, type, ""));
  engine::Texture texture(2, 2);
  if (!bytes || !engine::Png::DecodeInto(texture, bytes->data(), bytes->size())) return "no shipped picture";
  return std::to_string(texture.width()) + "x" + std::to_string(texture.height());
}

class CrosspromoShowsTest : public crosspromo_test::PromotedAppsFixture {
 protected:
  void SetUp() override { StartController(); }

  // Forgets every cached medium, so a case lays down only its own.
  void ClearMedia() { std::filesystem::remove_all(Cache("ZLK/Crosspromo")); }
  void LayTrain(const std::string& served, const std::string& cachePath) { Lay("Learning", kTrain, served, cachePath); }
};

// The banner presenter shows the clip or the picture the app's banner type names, each only when
// that file is cached; back-fill falls back to the shipped copy, featured shows nothing; a banner
// type the app does not know shows nothing at all.
TEST_F(CrosspromoShowsTest, TheBannerShowsTheMediumItsBannerTypeNames) {
  const std::string png = LoadPaths::GetCrosspromoImageCachePath(kTrain, AdType::Banner, "en");
  const std::string mp4 = LoadPaths::GetCrosspromoVideoCachePath(kTrain, AdType::Banner, "en");
  const std::string picture = SizeOf("Learning", kTrain, kBannerPng);
  const std::string shipped = ShippedSize(AdType::Banner);
  struct Case {
    const char* name;
    Media bannerType;
    bool pngCached, mp4Cached;
    MediationNetwork network;
    std::vector<std::string> shown;
  } cases[] = {
      {"picture banner",
       Media::Image,
       true,
       true,
       MediationNetwork::CrosspromoFeatured,
       {"banner featured " + picture}},
      {"clip banner", Media::Video, true, true, MediationNetwork::CrosspromoBackFill, {"banner backfill " + mp4}},
      {"clip banner with only the picture, featured",
       Media::Video,
       true,
       false,
       MediationNetwork::CrosspromoFeatured,
       {}},
      {"clip banner with only the picture, back-fill",
       Media::Video,
       true,
       false,
       MediationNetwork::CrosspromoBackFill,
       {"banner backfill " + shipped}},
      {"picture banner with only the clip, back-fill",
       Media::Image,
       false,
       true,
       MediationNetwork::CrosspromoBackFill,
       {"banner backfill " + shipped}},
      {"a banner type the app does not know",
       static_cast<Media>(7),
       true,
       true,
       MediationNetwork::CrosspromoBackFill,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearMedia();
    views.shown.clear();
    Give("Learning", kTrain, c.bannerType);
    if (c.pngCached) LayTrain(kBannerPng, png);
    if (c.mp4Cached) LayTrain(kBannerMp4, mp4);
    controller->Services().Presenter(AdType::Banner)->Show(c.network, kTrain);
    EXPECT_EQ(views.shown, c.shown);
  }
}

// The interstitial shows its picture; the rewarded view gets the clip's path, the big icon and the
// app's description, and only when both are cached. A missing rewarded file never falls back to
// the shipped copy; a missing interstitial picture does for back-fill only.
TEST_F(CrosspromoShowsTest, TheInterstitialAndRewardedShowTheirCachedMedia) {
  const std::string interstitial = LoadPaths::GetCrosspromoImageCachePath(kTrain, AdType::Interstitial, "en");
  const std::string clip = LoadPaths::GetCrosspromoVideoCachePath(kTrain, AdType::Rewarded, "en");
  const std::string icon = LoadPaths::GetCrosspromoIconCachePath(kTrain, Icon::CrosspromoIconType::Big);
  const std::string picture = SizeOf("Learning", kTrain, kInterstitialPng);
  const std::string iconSize = SizeOf("Learning", kTrain, kIconBig);
  struct Case {
    const char* name;
    AdType type;
    std::vector<std::pair<std::string, std::string>> cached;  // served, cache path
    MediationNetwork network;
    std::vector<std::string> shown;
  } cases[] = {
      {"interstitial",
       AdType::Interstitial,
       {{kInterstitialPng, interstitial}},
       MediationNetwork::CrosspromoFeatured,
       {"interstitial featured " + picture}},
      {"interstitial missing, back-fill",
       AdType::Interstitial,
       {},
       MediationNetwork::CrosspromoBackFill,
       {"interstitial backfill " + ShippedSize(AdType::Interstitial)}},
      {"interstitial missing, featured", AdType::Interstitial, {}, MediationNetwork::CrosspromoFeatured, {}},
      {"rewarded",
       AdType::Rewarded,
       {{kRewardedMp4, clip}, {kIconBig, icon}},
       MediationNetwork::CrosspromoBackFill,
       {"rewarded backfill " + clip + " " + iconSize + " Counting Train (en)"}},
      {"rewarded without its icon", AdType::Rewarded, {{kRewardedMp4, clip}}, MediationNetwork::CrosspromoBackFill, {}},
      {"rewarded without its clip", AdType::Rewarded, {{kIconBig, icon}}, MediationNetwork::CrosspromoFeatured, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearMedia();
    views.shown.clear();
    Give("Learning", kTrain);
    for (const auto& [served, path] : c.cached) LayTrain(served, path);
    controller->Services().Presenter(c.type)->Show(c.network, kTrain);
    EXPECT_EQ(views.shown, c.shown);
  }
}

// An app the manager holds no record of: back-fill banners and interstitials show the shipped
// copy, whose app then answers a click; rewarded and featured show nothing.
TEST_F(CrosspromoShowsTest, WithoutTheAppsRecordOnlyBackFillBannerAndInterstitialShowTheShippedCopy) {
  const std::string shippedStore = "https://play.google.com/store/apps/details?id=com.vantrel.dinodraw";
  struct Case {
    AdType type;
    MediationNetwork network;
    std::vector<std::string> shown;
  } cases[] = {
      {AdType::Banner, MediationNetwork::CrosspromoBackFill, {"banner backfill " + ShippedSize(AdType::Banner)}},
      {AdType::Interstitial,
       MediationNetwork::CrosspromoBackFill,
       {"interstitial backfill " + ShippedSize(AdType::Interstitial)}},
      {AdType::Rewarded, MediationNetwork::CrosspromoBackFill, {}},
      {AdType::Banner, MediationNetwork::CrosspromoFeatured, {}},
      {AdType::Interstitial, MediationNetwork::CrosspromoFeatured, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + crosspromo_test::NetworkName(c.network));
    views.shown.clear();
    AbstractCrosspromoAdType* presenter = controller->Services().Presenter(c.type);
    presenter->Show(c.network, "com.vantrel.unknown");
    EXPECT_EQ(views.shown, c.shown);
    if (!c.shown.empty()) {
      EXPECT_EQ(presenter->GetCurrentAppInfoTransitionUrl(), shippedStore);
    }
  }
}

class FeaturedLoadedTest : public crosspromo_test::PromotedAppsFixture {
 protected:
  // A featured list naming dinodraw for this app, with interstitial settings of `limit` shows.
  std::shared_ptr<Data::FeaturedData> List(int limit = 3) {
    auto data = std::make_shared<Data::FeaturedData>();
    data->Default = std::make_shared<Data::FeaturedLocalizationData>();
    auto& e = *data->Default;
    e.LanguageCode = "en";
    e.BundleId = kDino;
    e.Enabled = true;
    e.ShowInApps = {holder.BundleId};
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) {
      Data::AdTypeSettingsData s;
      s.AdType = type;
      s.CooldownTimer = 0;
      s.LimitShow = limit;
      s.ClickDisable = 5;
      e.AdTypeSettings.push_back(s);
    }
    return data;
  }
  void LayDino(const std::string& served, const std::string& cachePath) { Lay("Creativity", kDino, served, cachePath); }
};

// Every condition of a featured ad in turn: the own app's switch, a list entry, Enabled, an app
// named, this app among ShowInApps, the app's record and store address, its media, settings of
// the ad's type (its counters) and what the counters allow.
TEST_F(FeaturedLoadedTest, AFeaturedAdIsLoadedOnlyWhenEveryConditionHolds) {
  enum class Break {
    Nothing,
    OwnSwitch,
    NoList,
    Disabled,
    NoApp,
    NotForThisApp,
    NoRecord,
    NoStoreUrl,
    NoMedia,
    NoSettings,
    ShownOut,
  };
  struct Case {
    const char* name;
    Break broken;
  } cases[] = {
      // First: the holder keeps a list once it has one.
      {"no featured list", Break::NoList},
      {"everything holds", Break::Nothing},
      {"the own app's featured switch is off", Break::OwnSwitch},
      {"the entry is disabled", Break::Disabled},
      {"the entry names no app", Break::NoApp},
      {"this app is not among ShowInApps", Break::NotForThisApp},
      {"no record of the app", Break::NoRecord},
      {"the record has no store address", Break::NoStoreUrl},
      {"the media are not cached", Break::NoMedia},
      {"no settings for the ad's type", Break::NoSettings},
      {"the show limit is reached", Break::ShownOut},
  };
  const std::string interstitial = LoadPaths::GetCrosspromoImageCachePath(kDino, AdType::Interstitial, "en");
  const std::string banner = LoadPaths::GetCrosspromoVideoCachePath(kDino, AdType::Banner, "en");
  const std::string clip = LoadPaths::GetCrosspromoVideoCachePath(kDino, AdType::Rewarded, "en");
  const std::string icon = LoadPaths::GetCrosspromoIconCachePath(kDino, Icon::CrosspromoIconType::Big);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters live in the preferences: each case starts from none.
    engine::PrefsStore::Get().DeleteAll();
    std::filesystem::remove_all(Cache("ZLK/Crosspromo"));
    own->MediationModulesStatuses->CrosspromoFeatured = c.broken != Break::OwnSwitch;
    auto list = List(c.broken == Break::ShownOut ? 1 : 3);
    auto& e = *list->Default;
    if (c.broken == Break::Disabled) e.Enabled = false;
    if (c.broken == Break::NoApp) e.BundleId = "";
    if (c.broken == Break::NotForThisApp) e.ShowInApps = {"com.vantrel.other"};
    if (c.broken == Break::NoSettings) e.AdTypeSettings.clear();
    // Records are never dropped once held, so this case names an app whose record never came.
    if (c.broken == Break::NoRecord) e.BundleId = "com.vantrel.puzzlepals";
    if (c.broken != Break::NoList) holder.SetCrosspromoFeaturedData(list);
    auto record = Give("Creativity", kDino, Media::Video);
    if (c.broken == Break::NoStoreUrl) record->CommonInfo->StoreUrl.clear();
    if (c.broken != Break::NoMedia) {
      LayDino(kInterstitialPng, interstitial);
      LayDino(kBannerMp4, banner);
      LayDino(kRewardedMp4, clip);
      LayDino(kIconBig, icon);
    }
    StartController();
    FeaturedController& featured = *controller->Featured();
    if (c.broken == Break::ShownOut) {
      EXPECT_TRUE(featured.Interstitial().IsLoaded()) << "before its one show";
      featured.Interstitial().Show();
    }
    const bool loaded = c.broken == Break::Nothing;
    EXPECT_EQ(featured.Interstitial().IsLoaded(), loaded);
    EXPECT_EQ(featured.Banner().IsLoaded(), loaded || c.broken == Break::ShownOut);
    EXPECT_EQ(featured.Rewarded().IsLoaded(), loaded || c.broken == Break::ShownOut);
    controller->Dispose();
    world.DestroyImmediate(controller->gameObject());
    controller = nullptr;
  }
}

// A clip banner is loaded only with its clip cached, a picture banner only with its picture; the
// rewarded ad needs both its clip and the big icon.
TEST_F(FeaturedLoadedTest, EachAdNeedsTheFilesItShows) {
  const std::string png = LoadPaths::GetCrosspromoImageCachePath(kDino, AdType::Banner, "en");
  const std::string mp4 = LoadPaths::GetCrosspromoVideoCachePath(kDino, AdType::Banner, "en");
  const std::string clip = LoadPaths::GetCrosspromoVideoCachePath(kDino, AdType::Rewarded, "en");
  const std::string icon = LoadPaths::GetCrosspromoIconCachePath(kDino, Icon::CrosspromoIconType::Big);
  struct Case {
    const char* name;
    Media bannerType;
    std::vector<std::pair<std::string, std::string>> cached;
    bool banner, rewarded;
  } cases[] = {
      {"clip banner with only its picture", Media::Video, {{kBannerPng, png}}, false, false},
      {"clip banner with its clip", Media::Video, {{kBannerMp4, mp4}}, true, false},
      {"picture banner with only the clip", Media::Image, {{kBannerMp4, mp4}}, false, false},
      {"picture banner with its picture", Media::Image, {{kBannerPng, png}}, true, false},
      {"rewarded clip without the icon", Media::Image, {{kRewardedMp4, clip}}, false, false},
      {"rewarded clip and icon", Media::Image, {{kRewardedMp4, clip}, {kIconBig, icon}}, false, true},
  };
  holder.SetCrosspromoFeaturedData(List());
  StartController();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Cache("ZLK/Crosspromo"));
    Give("Creativity", kDino, c.bannerType);
    for (const auto& [served, path] : c.cached) LayDino(served, path);
    EXPECT_EQ(controller->Featured()->Banner().IsLoaded(), c.banner);
    EXPECT_EQ(controller->Featured()->Rewarded().IsLoaded(), c.rewarded);
  }
}

}  // namespace
}  // namespace ZLK::Crosspromo
