#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/render/Png.h"

namespace fs = std::filesystem;

namespace {
// Runs the app headless with a script; returns its exit code and fills `output`.
// Mean colour of the pixel rows near the top of a screenshot: the scenes differ in background.
engine::Color32 TopColour(const fs::path& png) {
  std::vector<engine::Color32> px;
  int w = 0, h = 0;
  if (!engine::Png::ReadFile(png.string(), px, w, h) || w == 0) return {};
  // Rows are stored bottom first; the top of the screen is the last rows.
  return px[static_cast<size_t>(h - 5) * w + 5];
}
}  // namespace

TEST(HeadlessRun, WalksAllFiveScenesBehindTheLoadScreenAndWritesScreenshots) {
  fs::path dir = test_support::FreshRunFolder("walk");
  // A first start: the logo, then the age typed on the keyboard and accepted, the terms accepted
  // (both buttons at 50% 27%). The menu's Play button (50% 30%) walks the characters out for a
  // second first; the middle character button of the choice (50% 42%) opens the colouring scene
  // 1.2 s after the tap. The interaction scene is opened directly (Gobbi's Item4); after its second
  // animation, about 19 s in, the next character's button at the lower right leads to Plinn's
  // colouring.
  test_support::WriteText(dir / "walk.txt",
                          "wait 0.8\nscreenshot logo\nwait 1.5\ntype 35\nwait 2f\nscreenshot age\n"
                          "tap 50% 27%\nwait 0.3\nscreenshot terms\n"
                          "tap 50% 27%\nwait 0.05\nscreenshot loading\nwait 0.6\nscreenshot menu\n"
                          "tap 50% 30%\nwait 1.6\nscreenshot select\n"
                          "tap 50% 42%\nwait 2.0\nscreenshot coloring\nquit\n");
  test_support::WriteText(
      dir / "interaction.txt",
      "wait 0.3\nscreenshot interaction\nwait 20\ntap 240 51\nwait 0.6\nscreenshot coloring2\nquit\n");
  const std::string common =
      "--data-dir " + (dir / "data").string() + " --screenshots " + (dir / "shots").string() + " --size 270x480";
  std::string out;
  int rc = test_support::RunHeadless(common + " --script " + (dir / "walk.txt").string(), out);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("screenshots (7) in"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(test_support::ReadBytes(dir / "data" / "prefs.json"),
                                std::regex(R"("USER_AGE"\s*:\s*\{\s*"int"\s*:\s*35)")))
      << out;
  rc = test_support::RunHeadless(
      common + " --scene CharacterInteraction --script " + (dir / "interaction.txt").string(), out);
  ASSERT_EQ(rc, 0) << out;
  for (const char* scene : {"Logo", "MainMenu", "SelectCharacter", "Coloring", "CharacterInteraction"})
    EXPECT_NE(out.find(std::string("world: scene '") + scene + "' loaded"), std::string::npos) << scene;
  std::vector<engine::Color32> tops;
  for (const char* name : {"logo", "loading", "menu", "select", "coloring", "interaction", "coloring2"}) {
    fs::path shot = dir / "shots" / (std::string(name) + ".png");
    ASSERT_TRUE(fs::exists(shot)) << name;
    tops.push_back(TopColour(shot));
  }
  // Every scene and the load screen look different from the one before.
  for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(tops[i] == tops[i - 1]) << "screenshot " << i;
  EXPECT_EQ(tops[6], tops[4]);  // colouring again, the next character
  EXPECT_NE(out.find("world: scene 'Coloring' loaded"), std::string::npos) << out;
  fs::remove_all(dir);
}

// The demo script's screenshots are named after the scene on screen (the load screen aside), and
// the display is reported once.
TEST(HeadlessRun, TheDemoScriptShowsTheScenesItsScreenshotsAreNamedAfter) {
  fs::path dir = test_support::FreshRunFolder("demo");
  fs::path demo = test_support::AppExecutable().parent_path() / "resources" / "scripts" / "demo.txt";
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--data-dir " + (dir / "data").string() + " --screenshots " +
                                          (dir / "shots").string() + " --size 270x480 --script " + demo.string(),
                                      out),
            0)
      << out;
  int displayLines = 0, shots = 0;
  std::string scene;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("display: ", 0) == 0) ++displayLines;
    const std::string loaded = "world: scene '";
    if (auto at = line.find(loaded); at != std::string::npos) {
      scene = line.substr(at + loaded.size(), line.find('\'', at + loaded.size()) - at - loaded.size());
      std::transform(scene.begin(), scene.end(), scene.begin(), [](unsigned char c) { return std::tolower(c); });
    }
    if (auto at = line.find("renderer: screenshot "); at != std::string::npos) {
      ++shots;
      std::string name = fs::path(line.substr(at + 21)).stem().string();
      name = name.substr(name.find('-') + 1);
      if (name != "loadscreen") {
        EXPECT_EQ(name, scene) << line;
      }
    }
  }
  EXPECT_EQ(displayLines, 1) << out;
  EXPECT_EQ(shots, 7) << out;
  fs::remove_all(dir);
}

TEST(HeadlessRun, ABadFlagValueStopsTheRunWithOneLineAndCode2) {
  for (const char* args : {"--frames 2.5", "--frames 1e30", "--size nanxnan", "--dpi nan", "--data-dir ''",
                           "--seconds nan", "--seconds inf"}) {
    std::string out;
    EXPECT_EQ(test_support::RunHeadless(args, out), 2) << args;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << args << ": " << out;
    EXPECT_EQ(out.rfind("toddlepaint: --", 0), 0u) << out;
  }
}

TEST(HeadlessRun, AMissingScriptOrAnUnwritableScreenshotFolderGivesANonZeroCode) {
  fs::path dir = test_support::FreshRunFolder("unwritable");
  test_support::WriteText(dir / "shot.txt", "screenshot one\nquit\n");
  const std::pair<std::string, std::string> cases[] = {
      {"--script " + (dir / "missing.txt").string(), "cannot read the script"},
      {"--script " + (dir / "shot.txt").string() + " --screenshots /proc/nope", "screenshot folder /proc/nope"},
  };
  for (const auto& [args, line] : cases) {
    std::string out;
    EXPECT_EQ(test_support::RunHeadless("--data-dir " + (dir / "data").string() + " --size 135x240 " + args, out), 1)
        << out;
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(out.find("screenshots ("), std::string::npos) << out;
  }
  fs::remove_all(dir);
}

TEST(HeadlessRun, BadArgumentsAndBadScriptLinesFailSafely) {
  std::string out;
  EXPECT_EQ(test_support::RunHeadless("--platform windows", out), 2);
  EXPECT_NE(out.find("--platform is android or ios"), std::string::npos);
  fs::path dir = test_support::FreshRunFolder("bad");
  test_support::WriteText(dir / "bad.txt", "tap here\nfly 1 2\nwait 2f\nquit\n");
  out.clear();
  EXPECT_EQ(
      test_support::RunHeadless(
          "--data-dir " + (dir / "data").string() + " --script " + (dir / "bad.txt").string() + " --size 135x240", out),
      0)
      << out;
  EXPECT_NE(out.find("bad.txt:1"), std::string::npos) << out;
  EXPECT_NE(out.find("bad.txt:2"), std::string::npos) << out;
  fs::remove_all(dir);
}

// With --log-time every line of the engine's log starts with the game time it was written at, so
// a screenshot asked for after half a second is logged at that time.
TEST(HeadlessRun, LogTimeStartsEveryLogLineWithTheGameTime) {
  fs::path dir = test_support::FreshRunFolder("logtime");
  test_support::WriteText(dir / "s.txt", "wait 0.5\nscreenshot half\nquit\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--log-time --data-dir " + (dir / "data").string() + " --size 135x240 " +
                                          "--screenshots " + (dir / "shots").string() + " --script " +
                                          (dir / "s.txt").string(),
                                      out),
            0)
      << out;
  int stamped = 0;
  double shotAt = -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // The run's own summary is printed, not logged.
    if (line.rfind("headless run: ", 0) == 0 || line.rfind("screenshots (", 0) == 0) continue;
    size_t space = line.find(' ');
    ASSERT_NE(space, std::string::npos) << line;
    std::string stamp = line.substr(0, space);
    ASSERT_TRUE(stamp.size() >= 5 && stamp[stamp.size() - 4] == '.' &&
                std::all_of(stamp.begin(), stamp.end(), [](char c) { return std::isdigit(c) || c == '.'; }))
        << line;
    ++stamped;
    if (line.find("renderer: screenshot ") != std::string::npos) shotAt = std::stod(stamp);
  }
  EXPECT_GT(stamped, 2) << out;
  EXPECT_GE(shotAt, 0.5) << out;
  EXPECT_LT(shotAt, 0.6) << out;
  fs::remove_all(dir);
}
