#include "content/ZlkController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/ios/IadPluginHelper.h"
#include "app/ios/IosAdsService.h"
#include "app/platform/AppPlatform.h"
#include "content/ContentFixture.h"
#include "content/ZlkDataHolder.h"
#include "content/ZlkInstaller.h"
#include "content/crosspromo/CrosspromoController.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "engine/core/WallClock.h"
#include "engine/di/Container.h"

namespace ZLK {
namespace {
using test_support::ContentServer;

const std::string kOwn = "/vantrel/Android/Creativity/AppsInfo/com.vantrel.toddlepaint/";
const std::string kLists = "/vantrel/Android/Creativity/Crosspromo/";
const std::string kPlatform = "/vantrel/Android/PlatformData.json";
const std::string kAppInfo = kOwn + "AppInfo.json";
const std::string kMediation = kOwn + "MediationData.json";
const std::string kBundles = kOwn + "Resources/AssetBundles/AssetBundlesData.json";
const std::string kBackFill = kLists + "CrosspromoBackFill.json";
const std::string kFeatured = kLists + "CrosspromoFeatured.json";
const std::string kIcon = kLists + "CrosspromoIcon.json";

class ZlkControllerTest : public content_test::ContentFixture {
 protected:
  ZlkControllerTest() { engine::WallClock::SetStart(*engine::WallClock::ParseLocal("2026-03-28T12:00")); }
  ~ZlkControllerTest() override { Stop(); }

  // The run's end: the objects the container made go with it.
  void Stop() {
    if (!container) return;
    world.DestroyImmediate(container->Resolve<ZlkController>().gameObject());
    world.DestroyImmediate(container->Resolve<Loader::ZlkWebLoader>().gameObject());
    world.DestroyImmediate(container->Resolve<Crosspromo::CrosspromoController>().gameObject());
    world.DestroyImmediate(container->Resolve<Crosspromo::CrosspromoLoadManager>().gameObject());
    container.reset();
  }

  void Start() {
    container = std::make_unique<engine::di::Container>();
    container->BindAs<content_test::FakeLocalization, Localization::ILocalizationController>().FromInstance(
        &localization);
    ZlkInstaller::Install(*container);
    container->CreateEagerInstances();
    container->InitializeAll();
    Settle();
  }
  // Frames until no dataset load is in flight.
  void Settle() {
    auto& controller = container->Resolve<ZlkController>();
    RunUntil([&] {
      for (int d = 0; d < static_cast<int>(ZlkController::Dataset::Count); ++d)
        if (controller.InFlight(static_cast<ZlkController::Dataset>(d))) return false;
      return true;
    });
  }
  // The app goes to the background for `seconds` of wall clock and comes back.
  void Background(double seconds) {
    world.SetApplicationPause(true);
    Later(seconds);
    world.SetApplicationPause(false);
    Settle();
  }
  // The wall clock moves on by `seconds` (a frame's step is capped, so a long absence is a jump).
  static void Later(double seconds) {
    engine::WallClock::SetStart(
        *engine::WallClock::start() +
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds)));
  }
  static std::vector<std::string> Paths(const ContentServer& server, size_t from = 0) {
    std::vector<std::string> out;
    auto requests = server.Requests();
    for (size_t i = from; i < requests.size(); ++i) {
      // The promoted apps' records and media load beside the datasets; only the datasets count here.
      const std::string& path = requests[i].path;
      if (path.find("/AppsInfo/") != std::string::npos && path.find("com.vantrel.toddlepaint/") == std::string::npos)
        continue;
      out.push_back(requests[i].host + " " + path);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<std::string> Cdn(std::vector<std::string> paths) {
    for (auto& p : paths) p = "cdn " + p;
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  ZlkDataHolder& Holder() { return container->Resolve<ZlkDataHolder>(); }

  std::unique_ptr<engine::di::Container> container;
};

TEST_F(ZlkControllerTest, TheStartUpChainLoadsEveryDatasetOnceFromTheServer) {
  ContentServer server;
  Point(server);
  Start();
  EXPECT_EQ(Paths(server), Cdn({kPlatform, kAppInfo, kBundles, kMediation, kBackFill, kFeatured, kIcon}));
  ZlkDataHolder& h = Holder();
  EXPECT_EQ(h.BundleId, kOwnApp);
  EXPECT_EQ(h.Platform, Platform::Android);
  EXPECT_EQ(h.CategoryId, kOwnCategory);
  EXPECT_TRUE(h.PlatformData && h.AppInfoData && h.MediationData && h.AssetBundlesData);
  ASSERT_TRUE(h.CrosspromoData);
  EXPECT_TRUE(h.CrosspromoData->BackFillData && h.CrosspromoData->FeaturedData && h.CrosspromoData->IconData);
}

// Both native plugins are bound on every platform; the iPhone's identifier request does nothing here.
TEST_F(ZlkControllerTest, TheInstallerBindsTheNativePlugins) {
  ContentServer server;
  Point(server);
  Start();
  auto* ads = container->TryResolve<Mediation::INativeAdsService>();
  ASSERT_NE(ads, nullptr);
  EXPECT_NE(dynamic_cast<Native::iOS::Ads::IosAdsService*>(ads), nullptr);
  ads->RequestIdfa();
  EXPECT_NE(container->TryResolve<Native::iOS::IadPlugin::IadPluginHelper>(), nullptr);
}

TEST_F(ZlkControllerTest, AnAppInNoCategoryStopsTheChainAfterThePlatformData) {
  Common::AppPlatform::SetApplicationIdentifier("com.vantrel.notlisted");
  ContentServer server;
  Point(server);
  Start();
  EXPECT_EQ(Paths(server), Cdn({kPlatform}));
  EXPECT_TRUE(Holder().PlatformData);
  EXPECT_EQ(Holder().CategoryId, "");
  EXPECT_FALSE(Holder().AppInfoData);
  Background(4000);
  EXPECT_EQ(Paths(server), Cdn({kPlatform}));
}

// App info and the three lists are fetched again once they are as old as the limit (3600 s, 60 s in
// a development build); the other datasets never, while they came from the server.
TEST_F(ZlkControllerTest, AResumeRefreshesAppInfoAndTheListsOnceTheyAreOldEnough) {
  struct Case {
    bool debug;
    double away;
    bool refreshed;
  } cases[] = {{false, 3599, false}, {false, 3600, true}, {false, 3601, true},
               {true, 59, false},    {true, 60, true},    {true, 3601, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.away) + (c.debug ? " debug" : ""));
    Common::AppPlatform::SetDebugBuild(c.debug);
    ContentServer server;
    Point(server);
    Start();
    const size_t before = server.Requests().size();
    ASSERT_EQ(Paths(server).size(), 7u);
    Background(c.away);
    std::vector<std::string> expected;
    if (c.refreshed) expected = Cdn({kAppInfo, kBackFill, kFeatured, kIcon});
    EXPECT_EQ(Paths(server, before), expected);
    Stop();
  }
}

// Ages are measured between moments of the wall clock: the night summer time begins, 59 minutes
// away read as 1 h 59 min on the local clock and still refresh nothing.
TEST_F(ZlkControllerTest, TheAgeIgnoresADaylightSavingChange) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  engine::WallClock::SetStart(*engine::WallClock::ParseLocal("2026-03-29T01:30"));
  ContentServer server;
  Point(server);
  Start();
  Background(59 * 60);
  EXPECT_EQ(engine::WallClock::FormatLocal(engine::WallClock::Now()).substr(11, 5), "03:29");
  EXPECT_EQ(Paths(server).size(), 7u);
  Background(60);
  EXPECT_EQ(Paths(server, 7), Cdn({kAppInfo, kBackFill, kFeatured, kIcon}));
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST_F(ZlkControllerTest, AResumeWithoutAnEarlierPauseStartsNothing) {
  ContentServer server;
  Point(server);
  Start();
  Later(7200);
  world.SetApplicationPause(false);
  Settle();
  EXPECT_EQ(Paths(server).size(), 7u);
}

// Datasets that came from the shipped copies are fetched again at the next resume, whatever their
// age, and then no more once the server has given them.
TEST_F(ZlkControllerTest, FallbackCopiesAreFetchedAgainAtTheNextResume) {
  PointNowhere();
  Start();
  ZlkDataHolder& h = Holder();
  ASSERT_TRUE(h.PlatformData && h.AppInfoData && h.MediationData && h.AssetBundlesData && h.CrosspromoData);
  auto& controller = container->Resolve<ZlkController>();
  EXPECT_FALSE(controller.Fresh(ZlkController::Dataset::Mediation));
  EXPECT_TRUE(CacheFiles().empty());

  ContentServer server;
  Point(server);
  Background(1);
  EXPECT_EQ(Paths(server), Cdn({kPlatform, kAppInfo, kBundles, kMediation, kBackFill, kFeatured, kIcon}));
  for (int d = 0; d < static_cast<int>(ZlkController::Dataset::Count); ++d)
    EXPECT_TRUE(controller.Fresh(static_cast<ZlkController::Dataset>(d))) << d;
  Background(1);
  EXPECT_EQ(Paths(server).size(), 7u);
}

// While a load is in flight, a second resume does not start another for the same dataset.
TEST_F(ZlkControllerTest, OneLoadPerDatasetIsInFlight) {
  {
    ContentServer failing({"*:/vantrel/*=500"});
    Point(failing);
    Start();
  }
  // A drip-fed answer is logged when it starts and takes far longer than these frames.
  ContentServer stalled({"*:/vantrel/*=drip"});
  Point(stalled);
  for (int i = 0; i < 3; ++i) {
    world.SetApplicationPause(true);
    Later(1);
    world.SetApplicationPause(false);
    world.Step(1.0 / 60);
  }
  // Until every first request has reached the server (well inside the time limit), and a little more.
  RunUntil([&] { return Paths(stalled).size() >= 7; }, 10, 1.0 / 60, 500);
  for (int i = 0; i < 30; ++i) {
    engine::net::Http::Poll(10);
    world.Step(1.0 / 60);
  }
  EXPECT_EQ(Paths(stalled), Cdn({kPlatform, kAppInfo, kBundles, kMediation, kBackFill, kFeatured, kIcon}));
}

TEST(ZlkUtils, TheCategoryIsTheFirstThatListsTheAppExactly) {
  std::vector<Data::CategoryData> categories(3);
  categories[0].CategoryId = "A";
  categories[0].AppsList = {{"", "com.x.Paint"}};
  categories[1].CategoryId = "B";
  categories[1].AppsList = {{"", "com.x.other"}, {"", "com.x.paint"}};
  categories[2].CategoryId = "C";
  categories[2].AppsList = {{"", "com.x.paint"}};
  EXPECT_EQ(Utils::GetCategoryId(categories, "com.x.paint"), "B");
  EXPECT_EQ(Utils::GetCategoryId(categories, "com.x.none"), "");
  EXPECT_EQ(Utils::GetCategoryId({}, "com.x.paint"), "");
}

}  // namespace
}  // namespace ZLK
