#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Png.h"

namespace fs = std::filesystem;

namespace {
engine::Color32 PixelAt(const fs::path& png, int x, int yFromTop) {
  std::vector<engine::Color32> px;
  int w = 0, h = 0;
  if (!engine::Png::ReadFile(png.string(), px, w, h) || w == 0) return {};
  return px[static_cast<size_t>(h - 1 - yFromTop) * w + x];
}
}  // namespace

// In the colouring scene the back key asks whether to leave (the exit question over a dimmed
// scene); a second press closes the question instead of leaving.
TEST(BackKeyHeadless, BackAsksToLeaveAndASecondBackClosesTheQuestion) {
  fs::path dir = test_support::FreshRunFolder("back");
  test_support::WriteText(dir / "back.txt",
                          "wait 2.5\nscreenshot before\nback\nwait 1\nscreenshot asked\nback\nwait 1\n"
                          "screenshot closed\nquit\n");
  std::string out;
  ASSERT_EQ(
      test_support::RunHeadless("--scene Coloring --size 270x480 --data-dir " + (dir / "data").string() + " --script " +
                                    (dir / "back.txt").string() + " --screenshots " + (dir / "shots").string(),
                                out),
      0)
      << out;
  // A spot of plain background near the top edge.
  auto before = PixelAt(dir / "shots" / "before.png", 135, 60);
  auto asked = PixelAt(dir / "shots" / "asked.png", 135, 60);
  auto closed = PixelAt(dir / "shots" / "closed.png", 135, 60);
  EXPECT_LT(asked.r + asked.g + asked.b, before.r + before.g + before.b - 150) << "the scene is dimmed";
  EXPECT_EQ(closed, before);
  EXPECT_EQ(out.find("scene 'SelectCharacter' loaded"), std::string::npos) << "the app stayed in the scene";
  fs::remove_all(dir);
}

// Every scene reacts to the back key: in the character selection it leads back to the menu.
TEST(BackKeyHeadless, BackInTheCharacterSelectionLeadsToTheMenu) {
  fs::path dir = test_support::FreshRunFolder("back-select");
  test_support::WriteText(dir / "back.txt", "wait 1\nback\nwait 2\nquit\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--scene SelectCharacter --size 270x480 --data-dir " + (dir / "data").string() +
                                          " --script " + (dir / "back.txt").string(),
                                      out),
            0)
      << out;
  EXPECT_NE(out.find("scene 'MainMenu' loaded"), std::string::npos) << out;
  fs::remove_all(dir);
}
