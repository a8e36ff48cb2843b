/*
 * Runs ZlkWebLoader against a test content server with chosen faults, and checks which hosts are
 * asked, in which order, and how often the caller is answered. A test starts a server, points Http
 * at it, starts a load and then turns frames until its Outcome is filled. Those frames matter
 * because the network is polled and the world stepped by hand. The fixture keeps the world, the
 * loader and a localization whose raw language picks the regional server. Some tests also pass the
 * served body on to the document reader.
 */
#include "content/loader/ZlkWebLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/localization/ILocalizationController.h"
#include "content/data/ZlkData.h"
#include "content/loader/ContentDomain.h"
#include "engine/core/World.h"
#include "support/ContentServer.h"
#include "support/LogCapture.h"

namespace ZLK::Loader {
namespace {
using engine::net::Http;
using test_support::ContentServer;

const std::string kPath = "Android/PlatformData.json";

// Only the raw language matters here: tests change it through a public field, and rawReads counts
// how often it is asked for, which shows when the loader makes its choice of region.
class FakeLocalization : public Localization::ILocalizationController {
 public:
  std::string raw = "en";
  int rawReads = 0;
  std::string DefaultLanguageCode() const override { return "en"; }
  std::string CurrentRawLanguageCode() const override {
    // The interface method is const, so the counter is reached through a cast. That is legal as
    // long as the object itself is not declared const, as in the fixture.
    ++const_cast<FakeLocalization*>(this)->rawReads;
    return raw;
  }
  std::string CurrentLanguageCode() const override { return raw; }
  bool IsArabic() const override { return false; }
  std::string GetLanguageCode() const override { return raw; }
  void LocalizationChange(const std::string&, bool) override {}
  bool HasText(const std::string&) const override { return false; }
  std::string GetText(const std::string&) override { return {}; }
  engine::Prefab GetSceneObject(const std::string&) override { return {}; }
};

// Counters and not flags, so that a second callback for the same load shows up.
struct Outcome {
  int successes = 0, failures = 0;
  std::string body;
};

class ZlkWebLoaderTest : public ::testing::Test {
 protected:
  // The domain is set anew for each test because it is held outside the fixture, and the address
  // test changes it to example.org.
  ZlkWebLoaderTest() {
    loader = world.CreateGameObject("ZlkWebLoader")->AddComponent<ZlkWebLoader>();
    loader->SetLocalizationController(&localization);
    ContentDomain::Set(ContentServer::kDomain);
  }
  // Call this after the server is up and before a load starts, since the connection details come
  // from the running server. A failed assertion here ends only this helper, not the test.
  void Point(const ContentServer& server) {
    ASSERT_TRUE(server.running()) << "the content server did not start";
    ASSERT_TRUE(Http::Configure({server.connectTo(), ContentServer::CaFile()}));
  }
  // Both callbacks hold the outcome by reference, so it has to outlive the load. The tests keep it
  // in a local variable and run frames until it is filled.
  void Start(const std::string& path, Outcome& o) {
    loader->Load(
        path,
        [&o](const engine::net::HttpResponse& r) {
          ++o.successes;
          o.body = r.body;
        },
        [&o] { ++o.failures; });
  }
  // Frames, each waiting briefly on the network, until the outcome is in (bounded).
  void RunUntil(const Outcome& o) {
    // The limit of 600 rounds turns a load that never answers into failed expectations instead of
    // a hanging test.
    for (int i = 0; i < 600 && o.successes + o.failures == 0; ++i) {
      Http::Poll(20);
      world.Step(1.0 / 60);
    }
    // A few more frames: nothing else may arrive.
    for (int i = 0; i < 5; ++i) {
      Http::Poll(5);
      world.Step(1.0 / 60);
    }
  }
  // The hosts come in the order the server recorded them, so comparing the whole list checks the
  // order, the number of requests and that no further host was asked.
  static std::vector<std::string> Hosts(const ContentServer& server) {
    std::vector<std::string> hosts;
    for (const auto& r : server.Requests()) hosts.push_back(r.host);
    return hosts;
  }

  engine::World world;
  FakeLocalization localization;
  ZlkWebLoader* loader = nullptr;
};

TEST_F(ZlkWebLoaderTest, AddressesNameTheServerAndTheContentRoot) {
  // The address is built without any request, so no server is started. The expected form is https,
  // the host of the server id, the domain, the content root and then the path.
  ContentDomain::Set("example.org");
  struct Case {
    ServerId id;
    const char* host;
  } cases[] = {{ServerId::Cdn, "cdn"}, {ServerId::Zlk, "zlk"}, {ServerId::Cis, "cis"}, {ServerId::La, "la"},
               {ServerId::Id, "id"},   {ServerId::Ar, "ar"},   {ServerId::Usa, "usa"}, {ServerId::Eu, "eu"}};
  for (const Case& c : cases)
    EXPECT_EQ(ZlkWebLoader::GetServerUrl(kPath, c.id),
              std::string("https://") + c.host + ".example.org/vantrel/Android/PlatformData.json");
}

// Delivery network, own server, then the regional one of the raw language; one callback each.
TEST_F(ZlkWebLoaderTest, FailuresMoveOnThroughTheServersInOrder) {
  // A fault reads as host, path pattern and kind: "cdn:*=500" makes cdn answer every path with
  // status 500. The expected hosts end at the first success. For "nl" and for "DE" in capitals no
  // regional server follows, so two failures end the load. Truncated and oversized answers count
  // as failures just like error statuses.
  struct Case {
    const char* language;
    std::vector<std::string> faults;
    std::vector<std::string> hosts;
    bool succeeds;
  } cases[] = {
      {"de", {}, {"cdn"}, true},
      {"de", {"cdn:*=500"}, {"cdn", "zlk"}, true},
      {"de", {"cdn:*=500", "zlk:*=404"}, {"cdn", "zlk", "eu"}, true},
      {"de", {"cdn:*=500", "zlk:*=404", "eu:*=truncated"}, {"cdn", "zlk", "eu"}, false},
      {"pt-br", {"cdn:*=404", "zlk:*=huge"}, {"cdn", "zlk", "la"}, true},
      {"nl", {"cdn:*=500", "zlk:*=500"}, {"cdn", "zlk"}, false},
      {"DE", {"cdn:*=500", "zlk:*=500"}, {"cdn", "zlk"}, false},
      // An answer that is no document is still an answer here; its reader refuses it.
      {"de", {"cdn:*=html"}, {"cdn"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + (c.faults.empty() ? "" : c.faults.back()));
    // A new server for each case starts with an empty list of requests, so hosts of an earlier
    // case cannot slip into the comparison.
    ContentServer server(c.faults);
    Point(server);
    localization.raw = c.language;
    Outcome o;
    Start(kPath, o);
    RunUntil(o);
    // The sum catches both a load that never answers and one that reports success and failure
    // together.
    EXPECT_EQ(o.successes + o.failures, 1);
    EXPECT_EQ(o.successes, c.succeeds ? 1 : 0);
    EXPECT_EQ(Hosts(server), c.hosts);
  }
}

TEST_F(ZlkWebLoaderTest, TheLanguageIsReadWhenTheOwnServerFails) {
  ContentServer server({"cdn:*=500", "zlk:*=500"});
  Point(server);
  // With "nl" the load would end after two servers. The switch to "ru" comes before any frame has
  // run, and the request to cis shows that the new value was used.
  localization.raw = "nl";
  Outcome o;
  Start(kPath, o);
  localization.raw = "ru";  // changed after the load began
  RunUntil(o);
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(Hosts(server), (std::vector<std::string>{"cdn", "zlk", "cis"}));
  // The language is read a single time, although the load passes through three servers.
  EXPECT_EQ(localization.rawReads, 1);
}

TEST_F(ZlkWebLoaderTest, AStalledServerIsLeftAtItsTimeLimit) {
  ContentServer server({"cdn:*=stall"});
  Point(server);
  // The test owns the clock, so the time limit can pass without waiting for it. Ten frames at time
  // 0 must bring no outcome; then the clock jumps to exactly the limit, cdn is given up and the
  // next server delivers the document.
  double now = 0;
  Http::SetClock([&now] { return now; });
  Outcome o;
  Start(kPath, o);
  for (int i = 0; i < 10; ++i) {
    Http::Poll(10);
    world.Step(1.0 / 60);
  }
  EXPECT_EQ(o.successes + o.failures, 0);
  now = ZlkWebLoader::kDefaultTimeoutSeconds;
  RunUntil(o);
  EXPECT_EQ(o.successes, 1);
  EXPECT_NE(o.body.find("CategoriesData"), std::string::npos);
  // The installed clock refers to the local variable now, so it must be removed before the test
  // returns.
  Http::SetClock(nullptr);
}

TEST_F(ZlkWebLoaderTest, ARefusedPathFailsOnceWithoutAnyRequest) {
  ContentServer server;
  Point(server);
  test_support::LogCapture log;
  Outcome o;
  // The refusal is reported through the failure callback on a later frame, so a caller is not
  // called back while it is still inside Load.
  Start("", o);
  EXPECT_EQ(o.failures, 0) << "never inside Load";
  RunUntil(o);
  EXPECT_EQ(o.failures, 1);
  EXPECT_EQ(o.successes, 0);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(log.Contains("ZlkWebLoader: no path to load"));
}

TEST_F(ZlkWebLoaderTest, MissingCallbacksAreSkipped) {
  ContentServer server({"cdn:*=500", "zlk:*=500"});
  Point(server);
  localization.raw = "nl";
  loader->Load(kPath, nullptr, nullptr);
  loader->Load(kPath, {}, nullptr);
  // Without callbacks there is no outcome to wait for, so the loop counts requests: two loads that
  // each ask cdn and zlk make four, with no regional server for "nl".
  for (int i = 0; i < 100 && server.Requests().size() < 4; ++i) {
    Http::Poll(20);
    world.Step(1.0 / 60);
  }
  EXPECT_EQ(server.Requests().size(), 4u);
}

// What each fault of the server leaves of a document once it is read: the readable ones fall
// back per field, every other one gives no record.
TEST_F(ZlkWebLoaderTest, EachServedFaultEitherReadsOrGivesNoRecord) {
  const std::string own = "Android/Creativity/AppsInfo/com.vantrel.toddlepaint/";
  struct Case {
    const char* fault;
    bool readable;
  } cases[] = {{"none", true},         {"empty", false},        {"html", false},
               {"broken-json", false}, {"unknown-enums", true}, {"bad-banner-type", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // With zlk answering 404 and no regional server for "nl", a body can only come from cdn. If
    // the loader turned one of these answers down, the load would fail and not quietly pick up a
    // good copy elsewhere.
    std::vector<std::string> faults = {"zlk:*=404"};
    if (std::string(c.fault) != "none") faults.push_back(std::string("cdn:*=") + c.fault);
    ContentServer server(faults);
    Point(server);
    localization.raw = "nl";
    Outcome info, mediation;
    Start(own + "AppInfo.json", info);
    Start(own + "MediationData.json", mediation);
    // Both loads run side by side, so the second wait may find its outcome already in and then
    // only turns the few extra frames.
    RunUntil(info);
    RunUntil(mediation);
    ASSERT_EQ(info.successes, 1);
    ASSERT_EQ(mediation.successes, 1);
    std::string error;
    auto appInfo = Data::ParseDocument<Data::AppInfoData>(info.body, error);
    EXPECT_EQ(appInfo != nullptr, c.readable) << error;
    auto settings = Data::ParseDocument<Data::MediationData>(mediation.body, error);
    // Mediation data stays readable under the banner fault, since only the app information carries
    // a banner type. The other faults hit both documents alike.
    bool mediationReadable = c.readable || std::string(c.fault) == "bad-banner-type";
    ASSERT_EQ(settings != nullptr, mediationReadable) << error;
    if (settings && std::string(c.fault) == "unknown-enums") {
      EXPECT_EQ(settings->AdTypesData[0].AdType, Advertisment::AdType::Unknown);
      EXPECT_EQ(settings->AdTypesData[0].ZonesData[0].Network, Mediation::MediationNetwork::Unknown);
      EXPECT_EQ(settings->AdTypesData[0].ZonesData[0].DefaultZoneId, "admob-banner-1");
    }
  }
}

TEST_F(ZlkWebLoaderTest, FaultsCanComeFromAFile) {
  test_support::TempFolder folder("faults");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the server is told to read it.
  std::ofstream(folder / "faults.json") << R"({"faults": [{"host": "cdn", "path": "/vantrel/Android/*", "fault": "500"},
      {"host": "*", "path": "/vantrel/Android/PlatformData.json", "fault": "404"}]})";
  ContentServer server({}, 60, (folder / "faults.json").string());
  Point(server);
  localization.raw = "de";
  Outcome o;
  Start(kPath, o);
  RunUntil(o);
  EXPECT_EQ(o.failures, 1);
  // The request to cdn fits both rules and gets 500, so the earlier rule wins. zlk fits only the
  // second and gets 404, and so does eu, after which no server is left and the load fails.
  ASSERT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(server.Requests()[0].status, 500);
  EXPECT_EQ(server.Requests()[1].status, 404);
  EXPECT_EQ(server.Requests()[2].host, "eu");
}

}  // namespace
}  // namespace ZLK::Loader
