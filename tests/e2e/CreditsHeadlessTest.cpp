/*
 * Runs the app headless through a script that opens the settings page, takes two screenshots, taps
 * the credits and takes two more. Each pair is compared pixel by pixel inside one box over the
 * credits: the first pair must differ, the second must match. The run's output is also searched
 * for two names that must not appear in it.
 */
#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
  std::vector<engine::Color32> px;
  int w = 0, h = 0;
};

Shot Load(const fs::path& p) {
  Shot s;
  engine::Png::ReadFile(p.string(), s.px, s.w, s.h);
  return s;
}

// Pixels that differ between two shots inside the box given as fractions of the screen.
int Changed(const Shot& a, const Shot& b, float x0, float y0, float x1, float y1) {
  // -1 marks shots that can't be compared, and it fails both checks below, since it is neither
  // above 100 nor equal to 0.
  if (a.w != b.w || a.h != b.h || a.w == 0) return -1;
  int n = 0;
  for (int y = static_cast<int>(y0 * a.h); y < static_cast<int>(y1 * a.h); ++y)
    for (int x = static_cast<int>(x0 * a.w); x < static_cast<int>(x1 * a.w); ++x) {
      const auto& p = a.px[static_cast<size_t>(y) * a.w + x];
      const auto& q = b.px[static_cast<size_t>(y) * b.w + x];
      // The channel differences are summed and alpha is ignored: 10 + 10 + 10 is not counted, 11 +
      // 10 + 10 is.
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++n;
    }
  return n;
}

// The credits sit in the lower part of the settings page's panel; on a 270 x 480 screen that is
// about 21 % to 33 % of the height, over the middle of the width.
constexpr float kX0 = 0.25f, kX1 = 0.75f, kY0 = 0.22f, kY1 = 0.32f;

TEST(CreditsHeadless, TheSettingsPageCreditsScrollByThemselvesAndStopOnATap) {
  fs::path dir = fs::temp_directory_path() / ("tp-e2e-credits-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Both pairs are two seconds apart, so credits still moving after the tap would show as they do
  // before it. The second tap, at 50% 27%, is the centre of the compared box.
  test_support::WriteText(dir / "credits.txt",
                          "wait 0.5\ntap 86% 90%\nwait 1\nscreenshot one\nwait 2\nscreenshot three\n"
                          "tap 50% 27%\nwait 0.5\nscreenshot held\nwait 2\nscreenshot still\nquit\n");
  std::string out;
  int rc = test_support::RunHeadless("--scene MainMenu --data-dir " + (dir / "data").string() + " --script " +
                                         (dir / "credits.txt").string() + " --screenshots " + (dir / "shots").string() +
                                         " --size 270x480",
                                     out);
  ASSERT_EQ(rc, 0) << out;
  Shot one = Load(dir / "shots" / "one.png"), three = Load(dir / "shots" / "three.png");
  Shot held = Load(dir / "shots" / "held.png"), still = Load(dir / "shots" / "still.png");
  ASSERT_GT(one.w, 0);
  EXPECT_GT(Changed(one, three, kX0, kY0, kX1, kY1), 100) << "the names move up by themselves";
  EXPECT_EQ(Changed(held, still, kX0, kY0, kX1, kY1), 0) << "a tap stops them for good";
  EXPECT_EQ(out.find("AuthorsScrollableArea"), std::string::npos) << "no credits line was left out";
  EXPECT_EQ(out.find("AuthorsListHolder"), std::string::npos) << "the shipped list reads";
  fs::remove_all(dir);
}

}  // namespace
