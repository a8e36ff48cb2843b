#include "content/loader/DatasetLoaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/strings/Base64.h"
#include "content/ContentFixture.h"

namespace ZLK::Loader {
namespace {
using Data::LoadSource;
using test_support::ContentServer;

const std::string kOwn = "Android/Creativity/AppsInfo/com.vantrel.toddlepaint/";
const std::string kPromoted = "com.vantrel.dinodraw";

struct Answer {
  int calls = 0;
  int failed = 0;
  bool present = false;
  LoadSource source = LoadSource::None;
};

// One dataset: where it is served and cached, whether a copy is shipped, and how its loader starts.
struct Dataset {
  const char* name;
  std::string served;  // under /vantrel/
  std::string cache;   // under AppCache
  bool shipped;
  bool hasBannerType;
  std::function<void(ZlkWebLoader*, Answer&)> start;
};

template <typename L, typename... Extra>
std::function<void(ZlkWebLoader*, Answer&)> Starter(Extra... extra) {
  return [=](ZlkWebLoader* web, Answer& a) {
    auto loader = std::make_shared<L>(
        Platform::Android,
        [&a](auto record, LoadSource source) {
          ++a.calls;
          a.present = record != nullptr;
          a.source = source;
        },
        extra..., web);
    web->StartCoroutine(loader->Load());
  };
}

std::function<void(ZlkWebLoader*, Answer&)> PromotedStarter(const std::string& category, const std::string& bundle) {
  return [=](ZlkWebLoader* web, Answer& a) {
    auto loader = std::make_shared<CrosspromoAppInfoDataRuntimeLoader>(
        Platform::Android,
        [&a](std::shared_ptr<Data::AppInfoData> record, LoadSource source) {
          ++a.calls;
          a.present = record != nullptr;
          a.source = source;
        },
        category, bundle, [&a](const std::string&) { ++a.failed; }, web);
    web->StartCoroutine(loader->Load());
  };
}

std::vector<Dataset> Datasets() {
  const std::string own = content_test::ContentFixture::kOwnApp, cat = content_test::ContentFixture::kOwnCategory;
  return {
      {"PlatformData", "Android/PlatformData.json", "ZLK/PlatformData.dat", true, false,
       Starter<PlatformDataRuntimeLoader>()},
      {"AppInfo", kOwn + "AppInfo.json", "ZLK/AppInfo.dat", true, true, Starter<AppInfoRuntimeLoader>(cat, own)},
      {"MediationData", kOwn + "MediationData.json", "ZLK/MediationData.dat", true, false,
       Starter<MediationDataRuntimeLoader>(cat, own)},
      {"AssetBundlesData", kOwn + "Resources/AssetBundles/AssetBundlesData.json", "ZLK/AssetBundlesData.dat", true,
       false, Starter<AssetBundlesDataRuntimeLoader>(cat, own)},
      {"CrosspromoBackFill", "Android/Creativity/Crosspromo/CrosspromoBackFill.json",
       "ZLK/Crosspromo/CrosspromoBackFill.dat", true, false, Starter<BackFillDataRuntimeLoader>(cat)},
      {"CrosspromoFeatured", "Android/Creativity/Crosspromo/CrosspromoFeatured.json",
       "ZLK/Crosspromo/CrosspromoFeatured.dat", true, false, Starter<FeaturedDataRuntimeLoader>(cat)},
      {"CrosspromoIcon", "Android/Creativity/Crosspromo/CrosspromoIcon.json", "ZLK/Crosspromo/CrosspromoIcon.dat", true,
       false, Starter<IconDataRuntimeLoader>(cat)},
      {"promoted AppInfo", "Android/Creativity/AppsInfo/" + kPromoted + "/AppInfo.json",
       "ZLK/Crosspromo/" + kPromoted + "/AppInfo.dat", false, true, PromotedStarter(cat, kPromoted)},
  };
}

class DatasetLoadersTest : public content_test::ContentFixture {
 protected:
  DatasetLoadersTest() { web = world.CreateGameObject("ZlkWebLoader")->AddComponent<ZlkWebLoader>(); }

  // Starts every dataset's load at once and steps until all have answered.
  std::vector<Answer> LoadAll(int waitMs = 20, double step = 1.0 / 60) {
    std::vector<Answer> answers(datasets.size());
    for (size_t i = 0; i < datasets.size(); ++i) datasets[i].start(web, answers[i]);
    RunUntil(
        [&] {
          for (const Answer& a : answers)
            if (a.calls == 0) return false;
          return true;
        },
        waitMs, step);
    return answers;
  }
  // The body the server gives for `path`, as the web loader receives it.
  std::string Served(const std::string& path) {
    std::string body;
    bool done = false;
    web->Load(
        path,
        [&](const engine::net::HttpResponse& r) {
          body = r.body;
          done = true;
        },
        [&] { done = true; });
    RunUntil([&] { return done; });
    return body;
  }

  std::vector<Dataset> datasets = Datasets();
  ZlkWebLoader* web = nullptr;
};

// Each fault of the server against each dataset, with a cache from an earlier run and without one:
// a document that reads comes from the server and is cached; every other answer falls back to the
// cache (left as it was), else the shipped copy (nothing written), else none and the promoted app
// is reported failed. Every load answers exactly once, after at most the two servers of "en".
TEST_F(DatasetLoadersTest, EveryFaultFallsBackThroughCacheAndShippedCopyForEveryDataset) {
  localization.raw = "en";
  std::map<std::string, std::string> seeded;
  {
    ContentServer server;
    Point(server);
    auto answers = LoadAll();
    for (size_t i = 0; i < datasets.size(); ++i) {
      SCOPED_TRACE(datasets[i].name);
      ASSERT_EQ(answers[i].calls, 1);
      ASSERT_EQ(answers[i].source, LoadSource::Server);
      seeded[datasets[i].cache] = ReadBytes(Cache(datasets[i].cache));
      ASSERT_FALSE(seeded[datasets[i].cache].empty());
    }
  }
  struct Fault {
    const char* name;
    bool readable;      // the document still reads
    bool bannerBreaks;  // ... except where it carries a BannerType
    bool jumpTheClock;  // the answer never completes in time
  } faults[] = {{"404", false, false, false},           {"500", false, false, false},
                {"stall", false, false, true},          {"drip", false, false, true},
                {"empty", false, false, false},         {"truncated", false, false, false},
                {"broken-json", false, false, false},   {"unknown-enums", true, false, false},
                {"bad-banner-type", true, true, false}, {"html", false, false, false},
                {"huge", false, false, false},          {"redirect", false, false, false}};
  for (const Fault& f : faults) {
    ContentServer server({std::string("*:/vantrel/*=") + f.name}, 60);
    Point(server);
    for (bool withCache : {true, false}) {
      SCOPED_TRACE(std::string(f.name) + (withCache ? " with a cache" : " without a cache"));
      std::filesystem::remove_all(Data() / "AppCache");
      if (withCache)
        for (const auto& [path, bytes] : seeded) WriteBytes(Cache(path), bytes);
      auto answers = f.jumpTheClock ? LoadAll(0, 5.0) : LoadAll();
      for (size_t i = 0; i < datasets.size(); ++i) {
        const Dataset& d = datasets[i];
        SCOPED_TRACE(d.name);
        const Answer& a = answers[i];
        EXPECT_EQ(a.calls, 1);
        const bool reads = f.readable && !(f.bannerBreaks && d.hasBannerType);
        if (reads) {
          EXPECT_EQ(a.source, LoadSource::Server);
          EXPECT_TRUE(a.present);
          EXPECT_TRUE(std::filesystem::exists(Cache(d.cache)));
          EXPECT_EQ(a.failed, 0);
        } else if (withCache) {
          EXPECT_EQ(a.source, LoadSource::Cache);
          EXPECT_TRUE(a.present);
          EXPECT_EQ(ReadBytes(Cache(d.cache)), seeded[d.cache]);
          EXPECT_EQ(a.failed, 0);
        } else {
          EXPECT_EQ(a.source, d.shipped ? LoadSource::Shipped : LoadSource::None);
          EXPECT_EQ(a.present, d.shipped);
          EXPECT_FALSE(std::filesystem::exists(Cache(d.cache)));
          EXPECT_EQ(a.failed, d.shipped ? 0 : 1);
        }
      }
    }
    std::map<std::string, int> perPath;
    for (const auto& r : server.Requests()) ++perPath[r.path];
    for (const auto& [path, n] : perPath) EXPECT_LE(n, 4) << f.name << " " << path;  // two loads, two servers
  }
}

// The cache file is Base64 of the document as the format writes it (indented, keys as listed,
// enums as names), which for the served tree is the served text itself.
TEST_F(DatasetLoadersTest, CacheFilesAreBase64OfTheIndentedDocument) {
  ContentServer server;
  Point(server);
  auto answers = LoadAll();
  for (size_t i = 0; i < datasets.size(); ++i) {
    const Dataset& d = datasets[i];
    SCOPED_TRACE(d.name);
    ASSERT_EQ(answers[i].source, LoadSource::Server);
    const std::string served = Served(d.served);
    ASSERT_FALSE(served.empty());
    EXPECT_EQ(ReadBytes(Cache(d.cache)), Common::Utils::Base64::Encode(served));
  }
  // Enums read from numbers or in another case are written back as their names.
  ContentServer renamed({"*:/vantrel/Android/PlatformData.json=unknown-enums"});
  Point(renamed);
  Answer a;
  datasets[0].start(web, a);
  RunUntil([&] { return a.calls > 0; });
  ASSERT_EQ(a.source, LoadSource::Server);
  auto text = Common::Utils::Base64::Decode(ReadBytes(Cache(datasets[0].cache)));
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"Platform\": \"Unknown\""), std::string::npos) << *text;
}

// The caller has the new record before the cache file is written: it still reads the old one.
TEST_F(DatasetLoadersTest, TheCallbackComesBeforeTheCacheWrite) {
  ContentServer server;
  Point(server);
  const std::string old = Common::Utils::Base64::Encode(R"({"Platform": "iOS"})");
  WriteBytes(Cache("ZLK/PlatformData.dat"), old);
  std::string seenInCallback;
  auto loader = std::make_shared<PlatformDataRuntimeLoader>(
      Platform::Android,
      [&](std::shared_ptr<Data::PlatformData> record, LoadSource source) {
        EXPECT_EQ(source, LoadSource::Server);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Platform, Platform::Android);
        seenInCallback = ReadBytes(Cache("ZLK/PlatformData.dat"));
      },
      web);
  web->StartCoroutine(loader->Load());
  loader.reset();  // the pending request keeps it alive
  RunUntil([&] { return !seenInCallback.empty(); });
  EXPECT_EQ(seenInCallback, old);
  EXPECT_NE(ReadBytes(Cache("ZLK/PlatformData.dat")), old);
}

// An empty, null or undecodable cache file gives the shipped copy, and stays as it was.
TEST_F(DatasetLoadersTest, AnUnusableCacheFileFallsBackToTheShippedCopy) {
  ContentServer server({"*:/vantrel/*=404"});
  Point(server);
  using Common::Utils::Base64;
  const std::string contents[] = {"",
                                  "this is not base64 at all!",
                                  Base64::Encode("null"),
                                  Base64::Encode(""),
                                  Base64::Encode("{\"Platform\": "),
                                  Base64::Encode("[1, 2, 3]"),
                                  Base64::Encode("{\"CategoriesData\": 7, \"AppLocalizationData\": 7, "
                                                 "\"AdTypesData\": 7, \"Default\": 7, \"VoicesBundles\": 7}")};
  for (const std::string& bytes : contents) {
    SCOPED_TRACE(bytes);
    for (const Dataset& d : datasets) WriteBytes(Cache(d.cache), bytes);
    auto answers = LoadAll();
    for (size_t i = 0; i < datasets.size(); ++i) {
      const Dataset& d = datasets[i];
      SCOPED_TRACE(d.name);
      EXPECT_EQ(answers[i].calls, 1);
      EXPECT_EQ(answers[i].source, d.shipped ? LoadSource::Shipped : LoadSource::None);
      EXPECT_EQ(answers[i].failed, d.shipped ? 0 : 1);
      EXPECT_EQ(ReadBytes(Cache(d.cache)), bytes);
    }
  }
}

// Ids from remote documents that are not plain never reach a request or a file: the load answers
// once from what is left (the shipped list, or none and a failure for a promoted app).
TEST_F(DatasetLoadersTest, HostileIdsAreRefusedBeforeAnyPathIsBuilt) {
  ContentServer server;
  Point(server);
  const std::string ids[] = {"../../../etc",       "..",          ".",   "a/b", "a\\b", "%2e%2e", "",
                             std::string(65, 'a'), "caf\xc3\xa9", "x y", "a\nb"};
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    // An empty category is let through to the server (an app in no category); an empty bundle id not.
    const bool asCategory = !id.empty();
    Answer promoted, inCategory, list;
    PromotedStarter(kOwnCategory, id)(web, promoted);
    if (asCategory) {
      PromotedStarter(id, kPromoted)(web, inCategory);
      Starter<BackFillDataRuntimeLoader>(id)(web, list);
    }
    RunUntil([&] { return promoted.calls > 0 && (!asCategory || (inCategory.calls > 0 && list.calls > 0)); });
    EXPECT_EQ(promoted.calls, 1);
    EXPECT_EQ(promoted.failed, 1);
    EXPECT_FALSE(promoted.present);
    if (asCategory) {
      EXPECT_EQ(inCategory.calls, 1);
      EXPECT_EQ(inCategory.failed, 1);
      EXPECT_EQ(list.calls, 1);
      EXPECT_EQ(list.source, LoadSource::Shipped);
    }
  }
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(CacheFiles().empty());
}

}  // namespace
}  // namespace ZLK::Loader
