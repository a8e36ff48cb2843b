#include "content/crosspromo/CrosspromoLoadManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/crosspromo/CrosspromoFixture.h"
#include "content/loader/LoadPath/LoadPaths.h"

namespace ZLK::Crosspromo {
namespace {
using crosspromo_test::AppPath;
using test_support::ContentServer;

const std::string kDino = "com.vantrel.dinodraw";         // Creativity, banner video
const std::string kPuzzle = "com.vantrel.puzzlepals";     // Creativity, banner image
const std::string kAnimals = "com.vantrel.animalsounds";  // Learning, banner video
const std::string kTrain = "com.vantrel.countingtrain";   // Learning, banner image

// The five media of an app in the order they are fetched.
std::vector<std::string> Media(const std::string& category, const std::string& app, const std::string& banner,
                               const std::string& lang = "en") {
  return {AppPath(category, app, "AppInfo.json"),
          AppPath(category, app, "Resources/Banner/Banner_" + lang + banner),
          AppPath(category, app, "Resources/Interstitial/Interstitial_" + lang + ".png"),
          AppPath(category, app, "Resources/Rewarded/Rewarded_" + lang + ".mp4"),
          AppPath(category, app, "Resources/IconBig.png"),
          AppPath(category, app, "Resources/IconSmall.png")};
}

std::vector<std::string> CachedMedia(const std::string& app, const std::string& banner,
                                     const std::string& lang = "en") {
  return {"ZLK/Crosspromo/" + app + "/AppInfo.dat",
          "ZLK/Crosspromo/" + app + "/Icon_Big.png",
          "ZLK/Crosspromo/" + app + "/Icon_Small.png",
          "ZLK/Crosspromo/" + app + "/" + lang + "/Banner" + banner,
          "ZLK/Crosspromo/" + app + "/" + lang + "/Interstitial.png",
          "ZLK/Crosspromo/" + app + "/" + lang + "/Rewarded.mp4"};
}

class CrosspromoLoadManagerTest : public crosspromo_test::CrosspromoFixture {
 protected:
  // Requests answered, per app, in the order they were made.
  static std::map<std::string, std::vector<std::string>> PerApp(const ContentServer& server) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& r : server.Requests()) {
      const size_t at = r.path.find("/AppsInfo/");
      if (at == std::string::npos) continue;
      const std::string app = r.path.substr(at + 10, r.path.find('/', at + 10) - at - 10);
      out[app].push_back(r.path);
    }
    return out;
  }
  // Steps until both queues are idle, checking every frame that each queue has at most one
  // transfer in flight.
  void Drain(double step = 1.0 / 60, int frames = 4000) {
    size_t most = 0;
    RunUntil(
        [&] {
          most = std::max(most, engine::net::Http::InFlight());
          return Idle();
        },
        20, step, frames);
    EXPECT_LE(most, 2u) << "one info record and one media file at a time";
  }
};

// Back-fill list M = dino, others = puzzle, own app, animals: the main app and puzzle are fetched,
// animals never; each app's record comes first, then its media in the fixed order, banner by type.
TEST_F(CrosspromoLoadManagerTest, FetchesEachListedAppsRecordThenItsFiveMediaInOrder) {
  ContentServer server;
  Point(server);
  StartManager();
  holder.SetCrosspromoBackFillData(BackFill(kDino, {kPuzzle, holder.BundleId, kAnimals}));
  Drain();
  auto perApp = PerApp(server);
  EXPECT_EQ(perApp[kDino], Media("Creativity", kDino, ".mp4"));
  EXPECT_EQ(perApp[kPuzzle], Media("Creativity", kPuzzle, ".png"));
  EXPECT_EQ(perApp.count(kAnimals), 0u);
  for (const auto& r : server.Requests()) EXPECT_EQ(r.host, "cdn") << r.path;
  std::vector<std::string> expected = CachedMedia(kDino, ".mp4");
  for (const auto& f : CachedMedia(kPuzzle, ".png")) expected.push_back(f);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(CacheFiles(), expected);
  // Cached files are the served bytes.
  EXPECT_EQ(ReadBytes(Cache("ZLK/Crosspromo/" + kDino + "/en/Banner.mp4")),
            ReadBytes(ContentServer::MediaRoot() + AppPath("Creativity", kDino, "Resources/Banner/Banner_en.mp4")));
  ASSERT_NE(manager->GetAppInfo(kPuzzle), nullptr);
  EXPECT_EQ(manager->GetAppInfo(kPuzzle)->CommonInfo->BundleId, kPuzzle);
}

// The featured and icon lists queue their app in front; an app named twice is fetched once.
TEST_F(CrosspromoLoadManagerTest, AnAppNamedByEveryListIsFetchedOnce) {
  ContentServer server;
  Point(server);
  StartManager();
  auto featured = std::make_shared<Data::FeaturedData>();
  featured->Default = std::make_shared<Data::FeaturedLocalizationData>();
  featured->Default->LanguageCode = "en";
  featured->Default->BundleId = kTrain;
  auto icon = std::make_shared<Data::IconData>();
  icon->Default = std::make_shared<Data::IconLocalizationData>();
  icon->Default->LanguageCode = "en";
  icon->Default->BundleId = kTrain;
  holder.SetCrosspromoBackFillData(BackFill(kDino, {kTrain, kPuzzle}));
  holder.SetCrosspromoFeaturedData(featured);
  holder.SetCrosspromoIconData(icon);
  Drain();
  auto perApp = PerApp(server);
  EXPECT_EQ(perApp[kTrain], Media("Learning", kTrain, ".png"));
  EXPECT_EQ(perApp[kDino], Media("Creativity", kDino, ".mp4"));
}

// Without a server: the first id goes in flight at once; a high-priority id goes in front, a
// repeated id is not queued twice; a reset empties the queue while the one in flight finishes.
TEST_F(CrosspromoLoadManagerTest, InfoQueueKeepsPriorityDropsDuplicatesAndSurvivesAReset) {
  PointNowhere();
  StartManager();
  AppInfosLoader& infos = *manager->AppInfos();
  infos.AddToQueue(kDino, false);
  infos.AddToQueue(kPuzzle, false);
  infos.AddToQueue(kAnimals, true);
  infos.AddToQueue(kPuzzle, true);
  infos.AddToQueue(kAnimals, false);
  std::vector<std::string> queued;
  for (const auto& op : infos.Queue()) queued.push_back(op.BundleId);
  EXPECT_EQ(queued, (std::vector<std::string>{kAnimals, kPuzzle}));
  EXPECT_TRUE(infos.Active());
  int answered = 0;
  infos.OnAppInfoLoaded.Add([&](const std::string&, std::shared_ptr<Data::AppInfoData>) { ++answered; });
  infos.ResetQueue();
  EXPECT_TRUE(infos.Queue().empty());
  RunUntil([&] { return !infos.Active(); });
  // The one in flight (dino) found nothing anywhere and waits for its retry; the dropped ids were
  // never asked for.
  EXPECT_EQ(infos.Backoff().Failures(kDino), 1);
  EXPECT_EQ(infos.Backoff().Failures(kPuzzle), 0);
  EXPECT_EQ(infos.Backoff().Failures(kAnimals), 0);
  EXPECT_EQ(answered, 0);
}

// One media file answers 404 for ten minutes of game time: its attempts come 5, 10, 20 ... s apart
// (never more than 10 minutes), so the requests for it stay few, and the other apps complete.
TEST_F(CrosspromoLoadManagerTest, AFileThatAnswers404IsRetriedWithGrowingDelaysWhileTheOthersComplete) {
  const std::string missing = AppPath("Creativity", kDino, "Resources/Interstitial/Interstitial_en.png");
  ContentServer server({"*:" + missing + "=404"});
  Point(server);
  StartManager();
  holder.SetCrosspromoBackFillData(BackFill(kDino, {kPuzzle, kTrain}));
  // 600 s of game time in frames of a third of a second.
  for (int i = 0; i < 1800; ++i) {
    engine::net::Http::Poll(2);
    world.Step(1.0 / 3);
  }
  RunUntil([&] { return Idle(); });
  int attempts = 0;
  size_t requests = 0;
  for (const auto& r : server.Requests()) {
    ++requests;
    if (r.path == missing && r.host == "cdn") ++attempts;
  }
  // Attempts at about 0, 5, 15, 35, 75, 155, 315 s (and one near 635 s at most).
  EXPECT_GE(attempts, 6);
  EXPECT_LE(attempts, 8);
  EXPECT_LE(requests, 3u * 6 + 3u * 8 + 3u);  // three apps' files once, the missing one per attempt on each server
  EXPECT_GE(manager->Resources()->Backoff().Failures(missing.substr(std::string("/vantrel/").size())), 6);
  for (const auto& f : CachedMedia(kPuzzle, ".png")) EXPECT_TRUE(std::filesystem::exists(Cache(f))) << f;
  for (const auto& f : CachedMedia(kTrain, ".png")) EXPECT_TRUE(std::filesystem::exists(Cache(f))) << f;
  EXPECT_FALSE(std::filesystem::exists(Cache("ZLK/Crosspromo/" + kDino + "/en/Interstitial.png")));
  EXPECT_TRUE(std::filesystem::exists(Cache("ZLK/Crosspromo/" + kDino + "/en/Rewarded.mp4")));
}

TEST(RetryBackoff, DoublesFromFiveSecondsUpToTenMinutesAndStartsOverAfterASuccess) {
  RetryBackoff b;
  std::vector<double> delays;
  for (int i = 0; i < 10; ++i) delays.push_back(b.Failed("x"));
  EXPECT_EQ(delays, (std::vector<double>{5, 10, 20, 40, 80, 160, 320, 600, 600, 600}));
  EXPECT_EQ(b.Failed("y"), 5);
  b.Succeeded("x");
  EXPECT_EQ(b.Failed("x"), 5);
}

// A list stored again (a resume, a language change) asks for the records again but not for media
// already cached, unless the app's record changed since they were fetched.
TEST_F(CrosspromoLoadManagerTest, AListStoredAgainFetchesMediaOnlyWhenMissingOrTheRecordChanged) {
  ContentServer server;
  Point(server);
  StartManager();
  holder.SetCrosspromoBackFillData(BackFill(kPuzzle, {kTrain}));
  Drain();
  const size_t first = server.Requests().size();
  ASSERT_EQ(first, 12u);

  std::filesystem::remove(Cache("ZLK/Crosspromo/" + kTrain + "/Icon_Small.png"));
  holder.SetCrosspromoBackFillData(BackFill(kPuzzle, {kTrain}));
  Drain();
  std::vector<std::string> again;
  for (size_t i = first; i < server.Requests().size(); ++i) again.push_back(server.Requests()[i].path);
  EXPECT_EQ(again, (std::vector<std::string>{AppPath("Creativity", kPuzzle, "AppInfo.json"),
                                             AppPath("Learning", kTrain, "AppInfo.json"),
                                             AppPath("Learning", kTrain, "Resources/IconSmall.png")}));
}

// The list stored again while the app's banner is still coming: the record arrives a second time,
// but the banner under way is not queued behind itself and fetched twice.
TEST_F(CrosspromoLoadManagerTest, ARecordArrivingAgainDoesNotQueueTheTransferUnderWay) {
  const std::string banner = AppPath("Creativity", kPuzzle, "Resources/Banner/Banner_en.png");
  ContentServer server({"*:" + banner + "=stall"}, 1);
  Point(server);
  StartManager();
  holder.SetCrosspromoBackFillData(BackFill(kPuzzle, {}));
  RunUntil([&] { return manager->GetAppInfo(kPuzzle) != nullptr; });
  ASSERT_NE(manager->GetAppInfo(kPuzzle), nullptr);
  holder.SetCrosspromoBackFillData(BackFill(kPuzzle, {}));
  Drain();
  int infos = 0, banners = 0;
  for (const auto& r : server.Requests()) {
    infos += r.path == AppPath("Creativity", kPuzzle, "AppInfo.json");
    banners += r.path == banner;
  }
  EXPECT_EQ(infos, 2);
  EXPECT_EQ(banners, 1);
  EXPECT_TRUE(std::filesystem::exists(Cache("ZLK/Crosspromo/" + kPuzzle + "/en/Banner.png")));
}

TEST_F(CrosspromoLoadManagerTest, AChangedRecordFetchesItsMediaAgain) {
  // An earlier run cached puzzle's record with another store address, and all its media.
  ContentServer server;
  Point(server);
  std::string error;
  auto old = Data::ParseDocument<Data::AppInfoData>(
      ReadBytes(ContentServer::TreeRoot() + AppPath("Creativity", kPuzzle, "AppInfo.json")), error);
  ASSERT_TRUE(old);
  old->CommonInfo->StoreUrl = "https://example.invalid/old";
  ASSERT_TRUE(Common::Utils::FileManager::Save(Loader::LoadPaths::GetCrosspromoAppInfoCachePath(kPuzzle),
                                               Data::WriteDocument(*old)));
  for (const auto& f : CachedMedia(kPuzzle, ".png"))
    if (f.find("AppInfo") == std::string::npos) WriteBytes(Cache(f), "old");
  StartManager();
  holder.SetCrosspromoBackFillData(BackFill(kPuzzle, {}));
  Drain();
  EXPECT_EQ(PerApp(server)[kPuzzle], Media("Creativity", kPuzzle, ".png"));
  EXPECT_NE(ReadBytes(Cache("ZLK/Crosspromo/" + kPuzzle + "/Icon_Big.png")), "old");
}

// Bodies that are no media of their kind are never kept; the file is tried again later.
TEST_F(CrosspromoLoadManagerTest, HtmlEmptyTruncatedOrWrongBodiesAreNotStoredAsMedia) {
  const std::string png = AppPath("Creativity", kPuzzle, "Resources/Interstitial/Interstitial_en.png");
  const std::string mp4 = AppPath("Creativity", kPuzzle, "Resources/Rewarded/Rewarded_en.mp4");
  for (const char* fault : {"html", "empty", "truncated", "broken-json"}) {
    SCOPED_TRACE(fault);
    ContentServer server({std::string("*:") + png + "=" + fault, std::string("*:") + mp4 + "=" + fault});
    Point(server);
    std::filesystem::remove_all(Data() / "AppCache");
    StartManager();
    holder.SetCrosspromoBackFillData(BackFill(kPuzzle, {}));
    Drain();
    EXPECT_FALSE(std::filesystem::exists(Cache("ZLK/Crosspromo/" + kPuzzle + "/en/Interstitial.png")));
    EXPECT_FALSE(std::filesystem::exists(Cache("ZLK/Crosspromo/" + kPuzzle + "/en/Rewarded.mp4")));
    EXPECT_TRUE(std::filesystem::exists(Cache("ZLK/Crosspromo/" + kPuzzle + "/en/Banner.png")));
    EXPECT_EQ(manager->Resources()->Backoff().Failures(png.substr(9)), 1);
    manager->Dispose();
    world.DestroyImmediate(manager->gameObject());
  }
}

// The record is kept (and its media fetched) under the id that was asked for, whatever the record
// says; here it comes from the cache of an earlier run while no server answers.
TEST_F(CrosspromoLoadManagerTest, ARecordIsKeptUnderTheRequestedId) {
  PointNowhere();
  std::string error;
  auto record = Data::ParseDocument<Data::AppInfoData>(
      ReadBytes(ContentServer::TreeRoot() + AppPath("Creativity", kPuzzle, "AppInfo.json")), error);
  ASSERT_TRUE(record);
  record->CommonInfo->BundleId = "com.vantrel.someoneelse";
  ASSERT_TRUE(Common::Utils::FileManager::Save(Loader::LoadPaths::GetCrosspromoAppInfoCachePath(kPuzzle),
                                               Data::WriteDocument(*record)));
  StartManager();
  holder.SetCrosspromoBackFillData(BackFill(kPuzzle, {}));
  RunUntil([&] { return manager->GetAppInfo(kPuzzle) != nullptr; });
  EXPECT_NE(manager->GetAppInfo(kPuzzle), nullptr);
  EXPECT_EQ(manager->GetAppInfo("com.vantrel.someoneelse"), nullptr);
  EXPECT_EQ(manager->AppInfos()->Backoff().Failures(kPuzzle), 0) << "a cached record is no failure";
}

// A language change drops what was queued and queues the new language's entry; the record in
// flight still arrives and its media come in the new language. A language the app has no entry
// for uses the app's default entry's code for the address, the cache folder and the check alike.
TEST_F(CrosspromoLoadManagerTest, ALanguageChangeRequeuesAndMediaUseTheAppsOwnLanguageCode) {
  ContentServer server;
  Point(server);
  StartManager();
  auto lists = BackFill(kDino, {kTrain});
  Data::BackFillLocalizationData fr;
  fr.LanguageCode = "fr";
  fr.MainApp = kPuzzle;
  lists->List.push_back(fr);
  holder.SetCrosspromoBackFillData(lists);
  ASSERT_TRUE(manager->AppInfos()->Active());
  localization.raw = "fr";
  localization.OnLocalizationChange.Invoke("fr");
  Drain();
  auto perApp = PerApp(server);
  // Dino was in flight: it arrives, and puzzle (the fr entry) is fetched; train, queued by the en
  // entry, is dropped. Neither app has fr media: their default entry is en.
  EXPECT_EQ(perApp[kDino], Media("Creativity", kDino, ".mp4"));
  EXPECT_EQ(perApp[kPuzzle], Media("Creativity", kPuzzle, ".png"));
  EXPECT_EQ(perApp.count(kTrain), 0u);
  EXPECT_TRUE(std::filesystem::exists(Cache("ZLK/Crosspromo/" + kPuzzle + "/en/Interstitial.png")));
}

}  // namespace
}  // namespace ZLK::Crosspromo
