#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/AppRun.h"

namespace fs = std::filesystem;

namespace {
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Taps are fractions of a 540 x 960 screen, y from the bottom: the open tab beside the hidden spot
// at the top edge's middle, the module buttons down the left, a module's rows on the right and the
// game-action strip at the bottom.
constexpr const char* kOpen = "tap 65% 98.4%\nwait 0.5\n";
constexpr const char* kSpotTap = "tap 50% 97.8%\nwait 0.5\n";
constexpr const char* kLongHold = "press 50% 97.8%\nwait 5.5\nrelease 50% 97.8%\nwait 1\n";
// The default seed's first two questions: a wrong answer, then the right one.
constexpr const char* kWrongThenRight = "tap 34% 48%\nwait 0.5\ntap 66% 48%\nwait 0.8\n";
}  // namespace

// A debug build: the panel opens, its scene button loads the colouring scene, the strip's "Win"
// wins it, and the analytics page shows the run's events.
TEST(DebugPanelHeadless, InADebugRunTheScenesButtonAndWinDriveTheColouringScene) {
  const fs::path dir = test_support::FreshRunFolder("debug-panel");
  test_support::WriteText(dir / "s.txt", std::string("wait 1\n") + kOpen + "tap 20% 72.4%\nwait 0.5\n" +
                                             "tap 66% 67.7%\nwait 2\n" + kOpen + "tap 18% 4.9%\nwait 0.5\n" +
                                             "tap 20% 86.4%\nwait 0.5\nscreenshot analytics\nquit\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--debug --offline --scene MainMenu --size 540x960 --locale en_US --data-dir " +
                                          (dir / "data").string() + " --screenshots " + dir.string() + " --script " +
                                          (dir / "s.txt").string(),
                                      out),
            0)
      << out;
  EXPECT_EQ(Count(out, "debug panel: opened"), 2u) << out;
  EXPECT_NE(out.find("world: scene 'Coloring' loaded"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "scene: the debug Win leaves the game won"), 1u) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(dir / "analytics.png"));
  fs::remove_all(dir);
}

// A release build: a tap does nothing; a long hold asks the gate, a right answer unlocks, the next
// tap enables the panel, and a later start still has it.
TEST(DebugPanelHeadless, InAReleaseRunOnlyTheLongHoldAndTheGateOpenItAndItStaysEnabled) {
  const fs::path dir = test_support::FreshRunFolder("debug-release");
  const std::string args =
      "--offline --scene MainMenu --size 540x960 --locale en_US --data-dir " + (dir / "data").string() + " --script ";
  test_support::WriteText(dir / "first.txt", std::string("wait 1\n") + kSpotTap + kOpen + kLongHold + kWrongThenRight +
                                                 kSpotTap + kOpen + "quit\n");
  std::string first;
  ASSERT_EQ(test_support::RunHeadless(args + (dir / "first.txt").string(), first), 0) << first;
  const size_t unlocked = first.find("debug panel: unlocked");
  ASSERT_NE(unlocked, std::string::npos) << first;
  EXPECT_EQ(first.rfind("debug panel: enabled", unlocked), std::string::npos) << "nothing before the unlock";
  EXPECT_EQ(Count(first, "debug panel: enabled"), 1u) << first;
  EXPECT_EQ(Count(first, "debug panel: opened"), 1u) << first;

  test_support::WriteText(dir / "second.txt", std::string("wait 1\n") + kOpen + "quit\n");
  std::string second;
  ASSERT_EQ(test_support::RunHeadless(args + (dir / "second.txt").string(), second), 0) << second;
  EXPECT_NE(second.find("debug panel: enabled"), std::string::npos) << second;
  EXPECT_EQ(Count(second, "debug panel: opened"), 1u) << second;
  fs::remove_all(dir);
}
