// Whole-app runs of the cross-promotion against the local content server: which promoted apps'
// records and media are fetched, in which order, one at a time, and where they are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/ContentServer.h"

namespace fs = std::filesystem;
using test_support::ContentServer;

namespace {

const std::string kOwnApp = "com.vantrel.toddlepaint";

std::string Against(const ContentServer& server) {
  return " --content-domain " + std::string(ContentServer::kDomain) + " --content-connect-to " + server.connectTo() +
         " --content-ca " + ContentServer::CaFile();
}

// "/vantrel/Android/{category}/AppsInfo/{app}/..." -> {app, what follows the app's folder}; the own
// app and anything outside AppsInfo give an empty app.
std::pair<std::string, std::string> PromotedPart(const std::string& path) {
  const std::string marker = "/AppsInfo/";
  auto at = path.find(marker);
  if (at == std::string::npos) return {};
  auto app = path.substr(at + marker.size());
  auto slash = app.find('/');
  if (slash == std::string::npos) return {};
  std::string rest = app.substr(slash + 1);
  app.resize(slash);
  if (app == kOwnApp) return {};
  return {app, rest};
}

// The BannerType the served record gives the app for `language` (its Default when none matches).
std::string ServedBannerType(const std::string& infoPath, const std::string& language) {
  auto doc = nlohmann::json::parse(test_support::ReadBytes(ContentServer::TreeRoot() + infoPath), nullptr, false);
  if (doc.is_discarded()) return "";
  const auto& loc = doc["AppLocalizationData"];
  for (const auto& e : loc["List"])
    if (e.value("LanguageCode", "") == language) return e.value("BannerType", "");
  return loc["Default"].value("BannerType", "");
}

// Every promoted app of the served lists gets its record, then its banner (the kind its BannerType
// names), interstitial, rewarded clip, big and small icon, each once. One app's banner is held back
// two seconds by the server: were two media transfers running at once, the ones queued behind it
// would be answered first and the order below would break.
TEST(CrosspromoHeadless, EachPromotedAppGetsItsRecordThenItsMediaInOrderOneTransferAtATime) {
  struct Case {
    const char* locale;
    std::string language;
    std::set<std::string> apps;  // the back-fill, featured and icon lists' apps for that language
  } cases[] = {
      {"en_US",
       "en",
       {"com.vantrel.dinodraw", "com.vantrel.puzzlepals", "com.vantrel.animalsounds", "com.vantrel.countingtrain"}},
      {"de_DE", "de", {"com.vantrel.puzzlepals", "com.vantrel.dinodraw", "com.vantrel.countingtrain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ContentServer server({"cdn:/vantrel/Android/Creativity/AppsInfo/com.vantrel.dinodraw/Resources/Banner/*=stall"}, 2);
    ASSERT_TRUE(server.running());
    fs::path data = test_support::FreshRunFolder("crosspromo-media");
    std::string out;
    ASSERT_EQ(test_support::RunHeadless(
                  "--data-dir " + data.string() + " --locale " + c.locale + " --seconds 30" + Against(server), out),
              0)
        << out;

    std::map<std::string, std::vector<std::string>> perApp;  // what each app's folder was asked for, in order
    std::vector<std::string> mediaOrder;                     // the apps in the order their media came
    std::map<std::string, std::string> infoPath;
    for (const auto& r : server.Requests()) {
      auto [app, rest] = PromotedPart(r.path);
      if (app.empty()) continue;
      EXPECT_EQ(r.status, 200) << r.path;
      perApp[app].push_back(rest);
      if (rest == "AppInfo.json") {
        infoPath[app] = r.path;
      } else if (mediaOrder.empty() || mediaOrder.back() != app) {
        mediaOrder.push_back(app);
      }
    }
    std::set<std::string> asked;
    for (const auto& [app, paths] : perApp) asked.insert(app);
    EXPECT_EQ(asked, c.apps);
    // One app's media are never split by another's: the queue sends them one after the other.
    EXPECT_EQ(mediaOrder.size(), c.apps.size()) << ::testing::PrintToString(mediaOrder);

    const std::string& L = c.language;
    for (const auto& app : c.apps) {
      SCOPED_TRACE(app);
      const std::string type = ServedBannerType(infoPath[app], L);
      ASSERT_TRUE(type == "Video" || type == "Image") << type;
      const std::string banner = "Resources/Banner/Banner_" + L + (type == "Video" ? ".mp4" : ".png");
      EXPECT_EQ(perApp[app],
                (std::vector<std::string>{"AppInfo.json", banner, "Resources/Interstitial/Interstitial_" + L + ".png",
                                          "Resources/Rewarded/Rewarded_" + L + ".mp4", "Resources/IconBig.png",
                                          "Resources/IconSmall.png"}));
      // Kept under the app's folder, the language's media in a folder of their own.
      const fs::path folder = data / "AppCache" / "ZLK" / "Crosspromo" / app;
      for (const char* file : {"AppInfo.dat", "Icon_Big.png", "Icon_Small.png"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
      for (const std::string& file : {std::string(type == "Video" ? "Banner.mp4" : "Banner.png"),
                                      std::string("Interstitial.png"), std::string("Rewarded.mp4")})
        EXPECT_TRUE(fs::is_regular_file(folder / L / file)) << file;
      EXPECT_FALSE(fs::exists(folder / L / (type == "Video" ? "Banner.png" : "Banner.mp4")));
    }
    if (!HasFailure()) fs::remove_all(data);
  }
}

}  // namespace
