// The demo scene run headless by the executable: a scripted scribble over the first part paints
// it, the part finishes by itself and its picture is saved.
#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Png.h"

namespace {
namespace fs = std::filesystem;

TEST(ShapeColoringDemoRun, ScribbleOverThePetalsPaintsFinishesAndSavesThem) {
  if (!fs::exists(test_support::AppExecutable()))
    GTEST_SKIP() << "no executable at " << test_support::AppExecutable() << " (build toddlepaint)";
  fs::path dir = fs::temp_directory_path() / ("tp-demo-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Back and forth over the petals, starting inside their box (x within 50 % +- 39 %, y from
  // 44.5 % to 85.5 % of the screen), then hands off for the idle timeout and the finishing effect.
  std::string stroke = "stroke 3";
  for (int i = 0; i <= 16; ++i) {
    std::string y = " " + std::to_string(47.0f + i * 2.3f) + "%";
    stroke += (i % 2 ? " 12%" : " 88%") + y + (i % 2 ? " 88%" : " 12%") + y;
  }
  std::ofstream(dir / "script.txt") << "wait 0.2\n" << stroke << "\nwait 0.1\nscreenshot painted\nwait 4.5\nquit\n";
  std::string out;
  int rc = test_support::RunHeadless("--scene ShapeColoringDemo --data-dir " + (dir / "data").string() + " --script " +
                                         (dir / "script.txt").string() + " --screenshots " + (dir / "shots").string() +
                                         " --size 270x480",
                                     out);
  ASSERT_EQ(rc, 0) << out;
  fs::path saved = dir / "data" / "AppCache" / "Paintings" / "Demo" / "Flower" / "Petals.png";
  ASSERT_TRUE(fs::exists(saved)) << out;
  std::vector<engine::Color32> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::Png::ReadFile(saved.string(), px, w, h));
  EXPECT_GT(w, 0);

  // The screenshot shows the petals' paint colour at the left petal.
  ASSERT_TRUE(engine::Png::ReadFile((dir / "shots" / "painted.png").string(), px, w, h)) << out;
  const engine::Color32 c = px[static_cast<size_t>(h * 65 / 100) * w + w * 25 / 100];
  EXPECT_GT(c.r, 200) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  EXPECT_LT(c.g, 180) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  fs::remove_all(dir);
}

}  // namespace
