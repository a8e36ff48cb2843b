// The bubble game run by the executable: its scene is listed and opens by name, and a scripted
// child drops the first item where nothing takes it, then tries every plate in turn until each
// holds its item, and the game says once that it is complete.
#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace fs = std::filesystem;

namespace {
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// At 540 x 960 the bubble sits at 50% 27.5% and the three plates at 65% high.
const char* const kPlates[] = {"17.7% 65%", "50% 65%", "82.3% 65%"};
constexpr const char* kBubble = "50% 27.5%";

std::string Drag(const std::string& to) {
  return std::string("press ") + kBubble + "\nwait 0.1\nmove 50% 45%\nwait 0.2\nmove " + to + "\nwait 0.2\nrelease\n";
}

// The smallest channel of the pixel at percentages of a screenshot: a plate shows pale colours,
// each item a strong one.
int MinChannel(const std::vector<engine::Color32>& px, int w, int h, float xPercent, float yPercent) {
  const engine::Color32 c =
      px[static_cast<size_t>(h * yPercent / 100) * static_cast<size_t>(w) + static_cast<size_t>(w * xPercent / 100)];
  return std::min({int(c.r), int(c.g), int(c.b)});
}
constexpr float kPlateX[] = {17.7f, 50, 82.3f};
// Half a unit above the plates' centres: inside every item, clear of the ball's white stripe.
constexpr float kLookY = 68;
}  // namespace

TEST(BubbleDragAndDropHeadless, ListedAndOpenedByName) {
  std::string out;
  fs::path dir = test_support::FreshRunFolder("bubble-open");
  // Listing starts no service: nothing is fetched, chosen or saved, and only names are printed.
  ASSERT_EQ(test_support::RunHeadless("--list-scenes --data-dir " + (dir / "list").string(), out), 0) << out;
  std::vector<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  EXPECT_NE(std::find(names.begin(), names.end(), "BubbleDragAndDrop"), names.end()) << out;
  EXPECT_NE(std::find(names.begin(), names.end(), "Logo"), names.end()) << out;
  for (const std::string& name : names) EXPECT_EQ(name.find_first_of(" :[]"), std::string::npos) << name;
  EXPECT_FALSE(fs::exists(dir / "list" / "prefs.json"));

  out.clear();
  ASSERT_EQ(
      test_support::RunHeadless("--scene BubbleDragAndDrop --seconds 3 --data-dir " + (dir / "data").string(), out), 0)
      << out;
  EXPECT_NE(out.find("scene 'BubbleDragAndDrop' loaded"), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  fs::remove_all(dir);
}

TEST(BubbleDragAndDropHeadless, AWrongDropThenRightDropsCompleteTheGameOnce) {
  fs::path dir = test_support::FreshRunFolder("bubble-play");
  std::string script = "wait 1.5\n" + Drag("50% 50%") + "wait 1.5\nscreenshot wrong\n";
  // Every plate in turn, three times over: each item meets its own plate within a round.
  for (int round = 0; round < 3; ++round)
    for (const char* plate : kPlates) script += Drag(plate) + "wait 3.5\n";
  script += "screenshot done\nquit\n";
  test_support::WriteText(dir / "play.txt", script);
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--scene BubbleDragAndDrop --size 540x960 --data-dir " + (dir / "data").string() +
                                          " --script " + (dir / "play.txt").string() + " --screenshots " +
                                          (dir / "shots").string(),
                                      out),
            0)
      << out;
  EXPECT_EQ(Count(out, "Gameplay completed"), 1u) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_EQ(out.find("no wrong-drop executor"), std::string::npos) << out;  // the scene's shake is bound

  std::vector<engine::Color32> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::Png::ReadFile((dir / "shots" / "wrong.png").string(), px, w, h)) << out;
  for (float x : kPlateX)
    EXPECT_GT(MinChannel(px, w, h, x, kLookY), 140) << "a plate was filled by the wrong drop at " << x;
  ASSERT_TRUE(engine::Png::ReadFile((dir / "shots" / "done.png").string(), px, w, h)) << out;
  for (float x : kPlateX) EXPECT_LT(MinChannel(px, w, h, x, kLookY), 130) << "the plate at " << x << "% stayed empty";
  if (!HasFailure()) fs::remove_all(dir);
}

// The outline toggle switched off and the game started again with the last button: the new game
// uses the preset without outlines, so no plate shows one.
TEST(BubbleDragAndDropHeadless, TheTogglesChooseTheNextGamesPreset) {
  fs::path dir = test_support::FreshRunFolder("bubble-toggles");
  // The buttons' row at 540 x 960: outline second, start again last.
  test_support::WriteText(dir / "toggles.txt",
                          "wait 1.5\nscreenshot before\ntap 27.3% 92.6%\nwait 0.3\ntap 87.8% 92.6%\nwait 1.5\n"
                          "screenshot after\nquit\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--scene BubbleDragAndDrop --size 540x960 --data-dir " + (dir / "data").string() +
                                          " --script " + (dir / "toggles.txt").string() + " --screenshots " +
                                          (dir / "shots").string(),
                                      out),
            0)
      << out;
  EXPECT_EQ(Count(out, "scene 'BubbleDragAndDrop' loaded"), 2u) << out;
  // A plate under its pale outline is nearly white; bare plates keep their tint.
  auto outlined = [&](const char* shot) {
    std::vector<engine::Color32> px;
    int w = 0, h = 0;
    if (!engine::Png::ReadFile((dir / "shots" / shot).string(), px, w, h)) return -1;
    int n = 0;
    for (float x : kPlateX) n += MinChannel(px, w, h, x, 62) > 220;
    return n;
  };
  EXPECT_EQ(outlined("before.png"), 1) << out;
  EXPECT_EQ(outlined("after.png"), 0) << out;
  if (!HasFailure()) fs::remove_all(dir);
}
