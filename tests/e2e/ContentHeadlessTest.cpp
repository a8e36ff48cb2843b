// Whole-app runs of the content framework against the local content server (or none): what is
// fetched, in which order, and what is left in the cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/strings/Base64.h"
#include "support/AppRun.h"
#include "support/ContentServer.h"

namespace fs = std::filesystem;
using test_support::ContentServer;

namespace {

const std::string kOwn = "Creativity/AppsInfo/com.vantrel.toddlepaint/";
// Cache file under AppCache/ZLK and the served document under /vantrel/Android/.
const std::vector<std::pair<std::string, std::string>> kDatasets = {
    {"PlatformData.dat", "PlatformData.json"},
    {"AppInfo.dat", kOwn + "AppInfo.json"},
    {"MediationData.dat", kOwn + "MediationData.json"},
    {"AssetBundlesData.dat", kOwn + "Resources/AssetBundles/AssetBundlesData.json"},
    {"Crosspromo/CrosspromoBackFill.dat", "Creativity/Crosspromo/CrosspromoBackFill.json"},
    {"Crosspromo/CrosspromoFeatured.dat", "Creativity/Crosspromo/CrosspromoFeatured.json"},
    {"Crosspromo/CrosspromoIcon.dat", "Creativity/Crosspromo/CrosspromoIcon.json"},
};

std::string Against(const ContentServer& server) {
  return " --content-domain " + std::string(ContentServer::kDomain) + " --content-connect-to " + server.connectTo() +
         " --content-ca " + ContentServer::CaFile();
}

// The datasets' cache files (the promoted apps' records and media, in folders of their own under
// Crosspromo/, are left out).
std::vector<std::string> ZlkFiles(const fs::path& data) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::exists(data / "AppCache" / "ZLK")) return out;
  for (const auto& e : fs::recursive_directory_iterator(data / "AppCache" / "ZLK", ec)) {
    if (!e.is_regular_file()) continue;
    const fs::path relative = fs::relative(e.path(), data / "AppCache" / "ZLK");
    if (std::distance(relative.begin(), relative.end()) > 2) continue;
    out.push_back(relative.string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Hosts asked for each path, in the order asked.
std::map<std::string, std::vector<std::string>> HostsPerPath(const ContentServer& server) {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& r : server.Requests()) {
    const bool promoted = r.path.find("/AppsInfo/") != std::string::npos && r.path.find(kOwn) == std::string::npos;
    if (!promoted) out[r.path].push_back(r.host);
  }
  return out;
}

// Nothing answers: every dataset comes from the shipped copies of the platform, nothing is cached.
TEST(ContentHeadless, WithoutAServerTheAppRunsOnTheShippedCopiesAndCachesNothing) {
  for (const char* platform : {"android", "ios"}) {
    SCOPED_TRACE(platform);
    fs::path data = test_support::FreshRunFolder(std::string("content-offline-") + platform);
    std::string out;
    int rc = test_support::RunHeadless("--data-dir " + data.string() + " --platform " + platform +
                                           " --seconds 3 --content-domain content.test --content-connect-to "
                                           "127.0.0.1:1 --content-ca " +
                                           ContentServer::CaFile(),
                                       out);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_TRUE(ZlkFiles(data).empty()) << out;
    EXPECT_EQ(out.find("arrived as none"), std::string::npos) << out;
    EXPECT_EQ(out.find("no shipped copy"), std::string::npos) << out;
    if (!HasFailure()) fs::remove_all(data);
  }
}

// Each load asks the delivery network, then the own server, then the regional one of the raw
// language, and stops at the first answer that works.
TEST(ContentHeadless, LoadsMoveThroughTheServersAndStopAtTheFirstSuccess) {
  struct Case {
    std::vector<std::string> faults;
    std::vector<std::string> hosts;
  } cases[] = {{{"cdn:*=500"}, {"cdn", "zlk"}}, {{"cdn:*=500", "zlk:*=404"}, {"cdn", "zlk", "eu"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults.back());
    ContentServer server(c.faults);
    ASSERT_TRUE(server.running());
    fs::path data = test_support::FreshRunFolder("content-order");
    std::string out;
    EXPECT_EQ(
        test_support::RunHeadless("--data-dir " + data.string() + " --locale de_DE --seconds 4" + Against(server), out),
        0)
        << out;
    auto perPath = HostsPerPath(server);
    EXPECT_EQ(perPath.size(), kDatasets.size());
    for (const auto& [path, hosts] : perPath) EXPECT_EQ(hosts, c.hosts) << path;
    EXPECT_EQ(ZlkFiles(data).size(), kDatasets.size());
    if (!HasFailure()) fs::remove_all(data);
  }
}

// Each cache file is Base64 of the served document: indented, keys as listed, enums as names.
TEST(ContentHeadless, CacheFilesDecodeToTheServedDocuments) {
  ContentServer server;
  ASSERT_TRUE(server.running());
  fs::path data = test_support::FreshRunFolder("content-cache");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--data-dir " + data.string() + " --seconds 3" + Against(server), out), 0) << out;
  for (const auto& [cache, served] : kDatasets) {
    SCOPED_TRACE(cache);
    auto decoded = Common::Utils::Base64::Decode(test_support::ReadBytes(data / "AppCache" / "ZLK" / cache));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, test_support::ReadBytes(fs::path(ContentServer::TreeRoot()) / "vantrel" / "Android" / served));
  }
  if (!HasFailure()) fs::remove_all(data);
}

// With every document broken on every server the app still runs, on its cache, and the cache
// files stay byte for byte as the last good run left them.
TEST(ContentHeadless, BrokenDocumentsLeaveTheCacheAsItWas) {
  fs::path data = test_support::FreshRunFolder("content-broken");
  std::string out;
  {
    ContentServer server;
    ASSERT_TRUE(server.running());
    ASSERT_EQ(test_support::RunHeadless("--data-dir " + data.string() + " --seconds 3" + Against(server), out), 0);
  }
  std::map<std::string, std::string> before;
  for (const auto& file : ZlkFiles(data)) before[file] = test_support::ReadBytes(data / "AppCache" / "ZLK" / file);
  ASSERT_EQ(before.size(), kDatasets.size());
  for (const char* fault : {"broken-json", "empty", "html", "truncated", "bad-banner-type", "huge"}) {
    SCOPED_TRACE(fault);
    ContentServer server({std::string("*:/vantrel/*=") + fault});
    ASSERT_TRUE(server.running());
    out.clear();
    EXPECT_EQ(test_support::RunHeadless("--data-dir " + data.string() + " --seconds 3" + Against(server), out), 0)
        << out;
    EXPECT_FALSE(server.Requests().empty());
    // A bad BannerType breaks only the app info; the other documents read and are written again as
    // the same bytes.
    for (const auto& [file, bytes] : before)
      EXPECT_EQ(test_support::ReadBytes(data / "AppCache" / "ZLK" / file), bytes) << file;
  }
  if (!HasFailure()) fs::remove_all(data);
}

// Coming back from the background refreshes app information and the three lists once they are as
// old as the limit (60 s with --debug), and nothing else; before that, nothing.
TEST(ContentHeadless, AResumeFetchesAppInfoAndTheListsOnceOldEnough) {
  ContentServer server;
  ASSERT_TRUE(server.running());
  fs::path data = test_support::FreshRunFolder("content-resume");
  test_support::WriteText(data / "resume.txt",
                          "wait 2\npause\nwait 30\nresume\nwait 1\npause\nwait 31\nresume\nwait 2\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--data-dir " + data.string() +
                                          " --size 160x120 --debug --now 2026-03-29T01:30 --script " +
                                          (data / "resume.txt").string() + Against(server),
                                      out),
            0)
      << out;
  std::map<std::string, int> perPath;
  for (const auto& r : server.Requests())
    if (r.path.find("/AppsInfo/") == std::string::npos || r.path.find(kOwn) != std::string::npos) ++perPath[r.path];
  const std::string root = "/vantrel/Android/";
  std::map<std::string, int> expected;
  for (const auto& [cache, served] : kDatasets) expected[root + served] = 1;
  for (const char* refreshed : {"AppInfo.json", "Crosspromo/CrosspromoBackFill.json",
                                "Crosspromo/CrosspromoFeatured.json", "Crosspromo/CrosspromoIcon.json"})
    for (auto& [path, n] : expected)
      if (path.size() >= std::string(refreshed).size() &&
          path.compare(path.size() - std::string(refreshed).size(), std::string::npos, refreshed) == 0 &&
          path.find("AssetBundles") == std::string::npos)
        n = 2;
  EXPECT_EQ(perPath, expected);
  if (!HasFailure()) fs::remove_all(data);
}

}  // namespace
