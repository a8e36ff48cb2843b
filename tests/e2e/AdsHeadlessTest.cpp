// Whole-app runs of the ad mediation against the local content server's mediation dataset and the
// ad SDK stand-ins: what the waterfalls log, and what the SDK log says of calls, callbacks and
// their threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/ContentServer.h"

namespace fs = std::filesystem;
using test_support::ContentServer;

namespace {

struct SdkLine {
  std::string thread, kind, what, network, type, placement, detail;
};

std::vector<SdkLine> ReadSdkLog(const fs::path& file) {
  std::vector<SdkLine> out;
  std::istringstream in(test_support::ReadBytes(file));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f{""};
    for (char c : line) {
      if (c == '\t') f.emplace_back();
      else f.back() += c;
    }
    if (f.size() < 7) continue;
    out.push_back({f[1], f[2], f[3], f[4], f[5], f[6], f.size() > 7 ? f[7] : ""});
  }
  return out;
}

// AdMob and IronSource fill, Orvel Ads gives no fill; an age is stored, so the mediation starts as
// soon as its dataset arrives.
TEST(AdsHeadless, TwoNetworksFillOneDoesNotAndEveryWaterfallCompletesWithAtMostTwoLoadedZones) {
  ContentServer server;
  ASSERT_TRUE(server.running());
  fs::path dir = test_support::FreshRunFolder("ads-mediation");
  fs::create_directories(dir / "data");
  test_support::WriteText(dir / "data" / "prefs.json", R"({"entries": {"USER_AGE": {"int": 5}}})");
  test_support::WriteText(dir / "script.json", R"({"rules": [
      {"network": "AdMob", "outcome": "fill"},
      {"network": "IronSource", "outcome": "fill"},
      {"network": "OrvelAds", "outcome": "nofill"}]})");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--data-dir " + (dir / "data").string() +
                                          " --size 135x240 --debug --seconds 14 --sdk-script " +
                                          (dir / "script.json").string() + " --sdk-log " + (dir / "sdk.log").string() +
                                          " --content-domain " + ContentServer::kDomain + " --content-connect-to " +
                                          server.connectTo() + " --content-ca " + ContentServer::CaFile(),
                                      out),
            0)
      << out;
  EXPECT_NE(out.find("DEBUG_ADS: Mediation: Caching ads"), std::string::npos) << out;
  for (const char* type : {"Banner", "Interstitial", "Rewarded"}) {
    EXPECT_NE(out.find(std::string("DEBUG_ADS: Waterfall started: ") + type), std::string::npos) << type;
    EXPECT_NE(out.find(std::string("DEBUG_ADS: Waterfall completed: ") + type), std::string::npos) << type;
  }
  EXPECT_NE(out.find("OrvelAds<orvel-banner-1> on failed load: Banner with error: no fill"), std::string::npos) << out;
  EXPECT_EQ(out.find("Yandex"), std::string::npos) << out;

  const auto log = ReadSdkLog(dir / "sdk.log");
  ASSERT_FALSE(log.empty());
  std::map<std::string, std::vector<std::string>> starts;  // each network's start-up calls, in order
  std::map<std::string, int> loadedPerType;
  for (const auto& l : log) {
    EXPECT_NE(l.network, "Yandex") << l.what;
    // SDK answers come on its threads; zones change and answer only on the main thread.
    if (l.kind == "callback") {
      EXPECT_EQ(l.thread.rfind("sdk-", 0), 0u) << l.what << " " << l.placement;
    }
    if (l.kind == "zone") {
      EXPECT_EQ(l.thread, "main") << l.what << " " << l.placement;
    }
    if (l.kind == "zone" && l.what == "OnLoad") ++loadedPerType[l.type];
    const bool startUp = l.kind == "call" && l.what != "load" && l.what != "show" && l.what.rfind("create", 0) != 0 &&
                         l.what.rfind("banner", 0) != 0 && l.what.find("destroy") == std::string::npos;
    if (startUp) starts[l.network].push_back(l.what + (l.detail.empty() ? "" : " " + l.detail));
  }
  EXPECT_EQ(starts["AdMob"], (std::vector<std::string>{"set ios app pause on background true", "init"}));
  EXPECT_EQ(starts["OrvelAds"],
            (std::vector<std::string>{"set banner position bottom centre", "set metadata gdpr.consent=False",
                                      "init orvel-app-0001 test=false per-placement=true"}));
  EXPECT_EQ(starts["IronSource"],
            (std::vector<std::string>{"validate integration",
                                      "init demand-only ironsource-app-0001 interstitial,rewardedvideo"}));
  EXPECT_EQ(loadedPerType, (std::map<std::string, int>{{"Banner", 1}, {"Interstitial", 2}, {"Rewarded", 2}}));
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
