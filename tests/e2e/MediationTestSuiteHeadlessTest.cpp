// The mediation test screen in a whole-app run against the local content server's mediation
// dataset and the ad SDK stand-ins: it shows every zone of the picked type in its state, and a tap
// on a loaded zone shows its ad.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Png.h"
#include "support/AppRun.h"
#include "support/ContentServer.h"

namespace fs = std::filesystem;
using test_support::ContentServer;

namespace {
// The colour at a pixel of a 540 x 960 screenshot, y from the top.
engine::Color32 PixelAt(const fs::path& png, int x, int yFromTop) {
  const std::string bytes = test_support::ReadBytes(png);
  std::vector<engine::Color32> pixels;
  int w = 0, h = 0;
  if (!engine::Png::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pixels, w, h)) return {};
  return pixels[static_cast<size_t>(h - 1 - yFromTop) * w + x];
}
std::string Show(engine::Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
bool Near(engine::Color32 a, engine::Color32 b) {
  return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}
constexpr engine::Color32 kLoaded{145, 255, 135, 255};
constexpr engine::Color32 kIdle{255, 82, 97, 255};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}
}  // namespace

TEST(MediationTestSuiteHeadless, TheScreenShowsTheZonesAndALoadedOneShowsItsAd) {
  ContentServer server;
  ASSERT_TRUE(server.running());
  fs::path dir = test_support::FreshRunFolder("ads-test-screen");
  fs::create_directories(dir / "data");
  test_support::WriteText(dir / "data" / "prefs.json", R"({"entries": {"USER_AGE": {"int": 5}}})");
  test_support::WriteText(dir / "script.json", R"({"rules": [
      {"network": "AdMob", "outcome": "fill"},
      {"network": "IronSource", "outcome": "fill"},
      {"network": "OrvelAds", "outcome": "nofill"}]})");
  // 540 x 960, y from the bottom: the panel's open tab, its "Ads test" button, then the grid.
  test_support::WriteText(dir / "input.txt",
                          "wait 10\ntap 65% 98.4%\nwait 0.5\ntap 73.3% 96.1%\nwait 0.5\nscreenshot banners\nwait 0.1\n"
                          "tap 49.4% 73.9%\nwait 0.5\nscreenshot banner-shown\n"
                          "tap 20.4% 91.3%\nwait 0.5\ntap 20.4% 82.5%\nwait 0.5\nscreenshot interstitials\nwait 0.1\n"
                          "tap 49.4% 73.9%\nwait 1\nscreenshot interstitial-shown\nquit\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless(
                "--data-dir " + (dir / "data").string() + " --scene MainMenu --size 540x960 --debug --sdk-script " +
                    (dir / "script.json").string() + " --sdk-log " + (dir / "sdk.log").string() + " --screenshots " +
                    dir.string() + " --script " + (dir / "input.txt").string() + " --content-domain " +
                    ContentServer::kDomain + " --content-connect-to " + server.connectTo() + " --content-ca " +
                    ContentServer::CaFile(),
                out),
            0)
      << out;
  EXPECT_EQ(Count(out, "mediation test screen: shown"), 1u) << out;
  // The banner grid: AdMob's zone loaded, Orvel Ads' (no fill) idle; the shown AdMob banner marked.
  for (auto [shot, y, colour] : {std::tuple{"banners.png", 251, kLoaded}, std::tuple{"banners.png", 298, kIdle},
                                 std::tuple{"interstitials.png", 345, kLoaded}})
    EXPECT_TRUE(Near(PixelAt(dir / shot, 200, y), colour))
        << shot << " at " << y << ": " << Show(PixelAt(dir / shot, 200, y));
  // The taps showed the loaded banner and then the loaded interstitial, through the stand-ins.
  const std::string sdk = test_support::ReadBytes(dir / "sdk.log");
  EXPECT_NE(sdk.find("main\tcall\tbanner show\tAdMob\tBanner\tadmob-banner-1"), std::string::npos) << sdk;
  EXPECT_NE(sdk.find("main\tcall\tshow\tAdMob\tInterstitial\tadmob-interstitial-1"), std::string::npos) << sdk;
  EXPECT_NE(sdk.find("\tcallback\topened\tAdMob\tInterstitial"), std::string::npos) << sdk;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  if (!HasFailure()) fs::remove_all(dir);
}
