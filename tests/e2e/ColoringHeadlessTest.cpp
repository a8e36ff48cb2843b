// The Coloring scene run headless by the executable with the session's defaults (Gobbi's item 4):
// a scripted scribble over the first part paints it, the part finishes by itself and its picture
// is saved where the interaction scene will look for it.
#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace {
namespace fs = std::filesystem;

TEST(ColoringHeadless, ScribbleOverTheFirstPartOfTheDefaultItemFinishesAndSavesIt) {
  if (!fs::exists(test_support::AppExecutable())) GTEST_SKIP() << "no executable at " << test_support::AppExecutable();
  fs::path dir = fs::temp_directory_path() / ("tp-e2e-coloring-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The item greets for 1 s and the camera settles on its first part (the cap, fitted between
  // 36 % and 53 % of the height from the bottom, 25 % to 75 % across) in 0.5 s. The stroke starts
  // on the cap, goes back and forth over it, then hands off for the idle timeout and the finish.
  std::string stroke = "stroke 4 50% 44%";
  for (int i = 0; i <= 26; ++i) {
    std::string y = " " + std::to_string(37.0f + i * 0.6f) + "%";
    stroke += (i % 2 ? " 28%" : " 72%") + y + (i % 2 ? " 72%" : " 28%") + y;
  }
  std::ofstream(dir / "script.txt") << "wait 2\n" << stroke << "\nwait 0.1\nscreenshot painted\nwait 4\nquit\n";
  std::string out;
  int rc = test_support::RunHeadless("--scene Coloring --data-dir " + (dir / "data").string() + " --script " +
                                         (dir / "script.txt").string() + " --screenshots " + (dir / "shots").string() +
                                         " --size 270x480",
                                     out);
  ASSERT_EQ(rc, 0) << out;
  fs::path saved = dir / "data" / "AppCache" / "Paintings" / "Items" / "Gobbi" / "Item4" / "Cap.png";
  ASSERT_TRUE(fs::exists(saved)) << out;
  std::vector<engine::Color32> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::Png::ReadFile(saved.string(), px, w, h));
  ASSERT_GT(w * h, 0);
  // The first palette colour (red) is the brush's at start: most of the saved picture holds it.
  int red = 0;
  for (const engine::Color32& c : px) red += c.a > 200 && c.r > 200 && c.g < 100 && c.b < 100;
  EXPECT_GT(red, w * h / 3) << "red texels " << red << " of " << w * h;
  fs::remove_all(dir);
}

}  // namespace
