// Whole-app runs of the cross-promotion against the local content server: which promoted apps'
// records and media are fetched, in which order, one at a time, and where they are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/strings/Base64.h"
#include "engine/render/Png.h"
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
      // The record comes first; an app two lists name may have its record asked again once the
      // first answer is in, but each of its files is fetched once.
      ASSERT_FALSE(perApp[app].empty());
      EXPECT_EQ(perApp[app].front(), "AppInfo.json");
      std::vector<std::string> media;
      for (const auto& p : perApp[app])
        if (p != "AppInfo.json") media.push_back(p);
      EXPECT_EQ(media, (std::vector<std::string>{banner, "Resources/Interstitial/Interstitial_" + L + ".png",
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

// The shipped and served mediation data list only the SDK networks, so the mediation never reaches
// a cross-promotion zone with them. These runs use a dataset of their own, from the cache while the
// server answers 404 for it: the banner from AdMob, the full-screen ads from the back-fill network.
constexpr const char* kOwnMediation = "/vantrel/Android/Creativity/AppsInfo/com.vantrel.toddlepaint/MediationData.json";
constexpr const char* kCrosspromoMediation = R"({
  "AdaptersData": {"AdMobAdapterData": {"AppId": "admob-app-0001"}},
  "AdTypesData": [
    {"AdType": "Banner", "ZonesData": [{"Network": "AdMob", "DefaultZoneId": "admob-banner-1", "SecondaryZoneId": ""}]},
    {"AdType": "Interstitial",
     "ZonesData": [{"Network": "CrosspromoBackFill", "DefaultZoneId": "interstitial", "SecondaryZoneId": ""}]},
    {"AdType": "Rewarded",
     "ZonesData": [{"Network": "CrosspromoBackFill", "DefaultZoneId": "rewarded", "SecondaryZoneId": ""}]}]})";

// The game time a --log-time line starts with, for the first line holding `text` at or after `from`;
// -1 when there is none. `from` moves past the line.
double TimeOf(const std::string& out, const std::string& text, size_t& from) {
  size_t at = out.find(text, from);
  if (at == std::string::npos) return -1;
  size_t start = out.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  from = at + text.size();
  return std::atof(out.c_str() + start);
}

// Mean difference per channel of two screenshots of one size (0 to 255); -1 when unreadable.
double Difference(const fs::path& a, const fs::path& b) {
  std::vector<engine::Color32> pa, pb;
  int wa = 0, ha = 0, wb = 0, hb = 0;
  if (!engine::Png::ReadFile(a.string(), pa, wa, ha) || !engine::Png::ReadFile(b.string(), pb, wb, hb)) return -1;
  if (wa != wb || ha != hb || pa.empty()) return -1;
  double sum = 0;
  for (size_t i = 0; i < pa.size(); ++i)
    sum += std::abs(pa[i].r - pb[i].r) + std::abs(pa[i].g - pb[i].g) + std::abs(pa[i].b - pb[i].b);
  return sum / (3.0 * static_cast<double>(pa.size()));
}

// The SDK stand-in's banner calls (show or hide) with their game times.
std::vector<std::pair<double, std::string>> BannerCalls(const fs::path& sdkLog) {
  std::vector<std::pair<double, std::string>> out;
  std::istringstream in(test_support::ReadBytes(sdkLog));
  for (std::string line; std::getline(in, line);) {
    if (line.find("\tbanner show\t") != std::string::npos) out.emplace_back(std::atof(line.c_str()), "show");
    if (line.find("\tbanner hide\t") != std::string::npos) out.emplace_back(std::atof(line.c_str()), "hide");
  }
  return out;
}

// As a user sees it: a scripted run (the promoted apps' media cached by a first run) shows a
// network banner, then a cross-promotion interstitial whose back press at 2 s does nothing and at
// 3.4 s, once its close button is up, closes it; then a rewarded clip that plays (its frames move)
// and counts down to the end card, whose close ends the ad. While either full-screen ad is up the
// game is silent and the network banner is down; both come back at its close.
TEST(CrosspromoHeadless, FullScreenAdsShowCloseOnTimeAndSilenceTheGameAndTheBannerMeanwhile) {
  ContentServer server({std::string("*:") + kOwnMediation + "=404"});
  ASSERT_TRUE(server.running());
  fs::path dir = test_support::FreshRunFolder("crosspromo-show");
  const fs::path data = dir / "data";
  fs::create_directories(data / "AppCache" / "ZLK");
  test_support::WriteText(data / "prefs.json", R"({"entries": {"USER_AGE": {"int": 5}}})");
  test_support::WriteText(data / "AppCache" / "ZLK" / "MediationData.dat",
                          Common::Utils::Base64::Encode(kCrosspromoMediation));
  const std::string common = "--data-dir " + data.string() + " --size 540x960 --debug --log-time" + Against(server);
  std::string first;
  ASSERT_EQ(test_support::RunHeadless(common + " --seconds 8", first), 0) << first;
  ASSERT_TRUE(fs::exists(data / "AppCache" / "ZLK" / "Crosspromo" / "com.vantrel.dinodraw" / "en" / "Rewarded.mp4"))
      << first;

  test_support::WriteText(dir / "input.txt", R"(wait 3
show-ad banner menu
wait 1
screenshot before
wait 1f
show-ad interstitial level_end
wait 2
back
wait 1f
screenshot at_2s
wait 1.4
back
wait 0.5
screenshot after
wait 1f
show-ad rewarded reward
wait 0.5
screenshot rewarded_1
wait 0.4
screenshot rewarded_2
wait 0.4
screenshot rewarded_3
wait 3
screenshot end_card
wait 7
back
wait 1
)");
  std::string out;
  ASSERT_EQ(
      test_support::RunHeadless(common + " --seconds 30 --script " + (dir / "input.txt").string() + " --screenshots " +
                                    (dir / "shots").string() + " --sdk-log " + (dir / "sdk.log").string(),
                                out),
      0)
      << out;
  const fs::path shots = dir / "shots";

  size_t at = 0;
  const double shown = TimeOf(out, "ads: script show-ad Interstitial tag 'level_end': available, showing", at);
  ASSERT_GT(shown, 0) << out;
  EXPECT_GT(TimeOf(out, "CrosspromoBackFill<interstitial> on showed: Interstitial", at), 0) << out;
  EXPECT_GT(TimeOf(out, "AdvertismentSoundSwitcher SetGameSound = False", at), 0) << out;
  EXPECT_GT(TimeOf(out, "audio: listener volume 0", at), 0) << out;
  const double closed = TimeOf(out, "CrosspromoBackFill<interstitial> on closed: Interstitial", at);
  ASSERT_GT(closed, 0) << out;
  // The first back press (at 2 s) left it up; the second, just after 3.4 s, took it down.
  EXPECT_GE(closed - shown, 3.4) << out;
  EXPECT_LT(closed - shown, 3.5) << out;
  EXPECT_GT(TimeOf(out, "AdvertismentSoundSwitcher SetGameSound = True", at), 0) << out;
  EXPECT_GT(TimeOf(out, "audio: listener volume 1", at), 0) << out;
  EXPECT_GT(Difference(shots / "before.png", shots / "at_2s.png"), 20) << "the ad covers the game at 2 s";
  EXPECT_LT(Difference(shots / "before.png", shots / "after.png"), 2) << "and is gone after the close";

  const double rewardShown = TimeOf(out, "ads: script show-ad Rewarded tag 'reward': available, showing", at);
  ASSERT_GT(rewardShown, 0) << out;
  EXPECT_GT(TimeOf(out, "CrosspromoBackFill<rewarded> on showed: Rewarded", at), 0) << out;
  EXPECT_GT(TimeOf(out, "audio: listener volume 0", at), 0) << out;
  const double ended = TimeOf(out, "ZLK Rewarded video ended:", at);
  EXPECT_GT(ended, rewardShown) << out;
  const double rewardClosed = TimeOf(out, "CrosspromoBackFill<rewarded> on closed: Rewarded", at);
  EXPECT_GT(rewardClosed, ended) << "the hide comes with the end card's close, not the clip's end\n" << out;
  EXPECT_GT(TimeOf(out, "audio: listener volume 1", at), rewardClosed - 0.1) << out;
  // The clip's frames move, and the end card replaces it.
  EXPECT_GT(Difference(shots / "rewarded_1.png", shots / "rewarded_2.png"), 1);
  EXPECT_GT(Difference(shots / "rewarded_2.png", shots / "rewarded_3.png"), 1);
  EXPECT_GT(Difference(shots / "rewarded_3.png", shots / "end_card.png"), 20);

  // The network banner went down for each full-screen ad and came back at its close.
  // (A banner show first hides whatever banner was up, so the calls start at the first show.)
  auto calls = BannerCalls(dir / "sdk.log");
  while (!calls.empty() && calls.front().second != "show") calls.erase(calls.begin());
  std::vector<std::string> kinds;
  for (const auto& [t, kind] : calls) kinds.push_back(kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"show", "hide", "show", "hide", "show"}));
  if (calls.size() == 5) {
    EXPECT_NEAR(calls[1].first, shown, 0.05);
    EXPECT_NEAR(calls[2].first, closed, 0.05);
    EXPECT_NEAR(calls[3].first, rewardShown, 0.05);
    EXPECT_NEAR(calls[4].first, rewardClosed, 0.05);
  }
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
