// Whole-app runs of the ad mediation against the local content server's mediation dataset and the
// ad SDK stand-ins: what the waterfalls log, and what the SDK log says of calls, callbacks and
// their threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/adview/AdPlaceholder.h"
#include "engine/render/Png.h"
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

// Pixels of `png` in `colour`, as a share of the picture; -1 when it cannot be read.
double ShareOf(const fs::path& png, engine::Color32 colour) {
  std::vector<engine::Color32> px;
  int w = 0, h = 0;
  if (!engine::Png::ReadFile(png.string(), px, w, h) || px.empty()) return -1;
  size_t n = 0;
  for (const auto& p : px) n += p.r == colour.r && p.g == colour.g && p.b == colour.b;
  return static_cast<double>(n) / static_cast<double>(px.size());
}

// Where `text` first appears in `out` at or after `from`; npos when it does not.
size_t After(const std::string& out, const std::string& text, size_t from) {
  return from == std::string::npos ? std::string::npos : out.find(text, from);
}

// A scripted interstitial once the ads are cached (IronSource, last in the waterfall, loads after ten
// seconds): the app pauses, the game sound goes off, the
// stand-in's card covers the screen; when the ad goes, the app resumes and the sound comes back.
// An ad that opens and then fails to show brings the sound back as well, with no close reported,
// whether its network reports the failure (IronSource) or not (AdMob's interstitial has no such
// callback, so only the app's resume can).
TEST(AdsHeadless, AScriptedInterstitialPausesTheAppAndMutesTheGameUntilItGoesAndAFailedOneRestoresTheSound) {
  struct Case {
    const char* name;
    const char* rules;
    bool closes;           // the show ends in a close; else in a failure
    bool failureReported;  // the network's failure reaches the app
  } cases[] = {
      {"closes", R"({"network": "AdMob", "type": "Interstitial", "outcome": "fill", "delay": 2})", true, false},
      {"ironsource-fails", R"({"network": "IronSource", "type": "Interstitial", "outcome": "interrupted", "delay": 2})",
       false, true},
      {"admob-fails", R"({"network": "AdMob", "type": "Interstitial", "outcome": "interrupted", "delay": 2})", false,
       false},
  };
  ContentServer server;
  ASSERT_TRUE(server.running());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path dir = test_support::FreshRunFolder(std::string("ads-show-") + c.name);
    fs::create_directories(dir / "data");
    test_support::WriteText(dir / "data" / "prefs.json", R"({"entries": {"USER_AGE": {"int": 5}}})");
    test_support::WriteText(dir / "script.json",
                            std::string(R"({"rules": [)") + c.rules + R"(, {"outcome": "nofill"}]})");
    test_support::WriteText(dir / "input.txt",
                            "wait 14\nshow-ad interstitial level_end\nwait 0.5\nscreenshot during\nwait 3\n"
                            "screenshot after\n");
    std::string out;
    ASSERT_EQ(test_support::RunHeadless(
                  "--data-dir " + (dir / "data").string() + " --size 270x480 --debug --seconds 40 --script " +
                      (dir / "input.txt").string() + " --screenshots " + (dir / "shots").string() + " --sdk-script " +
                      (dir / "script.json").string() + " --sdk-log " + (dir / "sdk.log").string() +
                      " --content-domain " + ContentServer::kDomain + " --content-connect-to " + server.connectTo() +
                      " --content-ca " + ContentServer::CaFile(),
                  out),
              0)
        << out;
    const size_t asked = out.find("ads: script show-ad Interstitial tag 'level_end': available, showing");
    ASSERT_NE(asked, std::string::npos) << out;
    EXPECT_EQ(out.rfind("app: paused", asked), std::string::npos) << "nothing paused the app before the show";
    const size_t paused = After(out, "app: paused", asked);
    const size_t muted = After(out, "AdvertismentSoundSwitcher SetGameSound = False", paused);
    const size_t resumed = After(out, "app: resumed", muted);
    const size_t unmuted = After(out, "AdvertismentSoundSwitcher SetGameSound = True", resumed);
    EXPECT_NE(unmuted, std::string::npos) << "pause, sound off, resume, sound on, in this order:\n" << out;
    EXPECT_EQ(out.find("on closed: Interstitial", asked) != std::string::npos, c.closes) << out;
    EXPECT_EQ(out.find("on failed showed: Interstitial", asked) != std::string::npos, c.failureReported) << out;
    EXPECT_EQ(out.find("AdvertismentSoundSwitcher SetGameSound = False", muted + 1), std::string::npos)
        << "muted once" << out;

    using engine::adview::AdPlaceholder;
    EXPECT_GT(ShareOf(dir / "shots" / "during.png", AdPlaceholder::kBackdrop), 0.2)
        << "the stand-in's ad covers the game";
    EXPECT_GT(ShareOf(dir / "shots" / "during.png", AdPlaceholder::kCardFill), 0.05) << "with its card";
    EXPECT_LT(ShareOf(dir / "shots" / "after.png", AdPlaceholder::kBackdrop), 0.05) << "and goes with the ad";
    if (!HasFailure()) fs::remove_all(dir);
  }
}

}  // namespace
