// Whole-app runs: the art set is chosen from the first run's screen, stored, and kept by every
// later run; both sets draw the same pictures in the same places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "support/AppRun.h"

namespace {

namespace fs = std::filesystem;

// The stored art set of a run's data folder; -1 when none is stored.
int StoredSet(const fs::path& data) {
  std::smatch m;
  const std::string prefs = test_support::ReadBytes(data / "prefs.json");
  if (!std::regex_search(prefs, m, std::regex(R"("GraphicPlatformPrefs"\s*:\s*\{\s*"int"\s*:\s*(-?\d+))"))) return -1;
  return std::stoi(m[1]);
}

int RunAt(const fs::path& data, const std::string& size, std::string& out) {
  // A debug build: the app's log service writes its lines to the engine log too.
  return test_support::RunHeadless("--debug --frames 3 --size " + size + " --data-dir " + data.string(), out);
}

TEST(GraphicPlatformHeadless, TheFirstRunsScreenChoosesTheSetAndLaterRunsKeepIt) {
  const fs::path dir = test_support::FreshRunFolder("graphic-platform");
  struct Case {
    const char* first;
    const char* later;
    int stored;
  } cases[] = {{"1600x900", "1599x899", 1}, {"1599x899", "1600x900", 0}, {"900x1600", "640x480", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const fs::path data = dir / c.first;
    const std::string line = std::string("Set current GraphicPlatform to: x") + (c.stored ? "2" : "1");
    std::string out;
    ASSERT_EQ(RunAt(data, c.first, out), 0) << out;
    EXPECT_EQ(StoredSet(data), c.stored) << out;
    EXPECT_NE(out.find(line), std::string::npos) << out;
    std::string again;
    ASSERT_EQ(RunAt(data, c.later, again), 0) << again;
    EXPECT_EQ(StoredSet(data), c.stored) << again;
    EXPECT_NE(again.find(line), std::string::npos) << again;
  }
  fs::remove_all(dir);
}

// The same scene on the same screen, once with each set: the pictures stand where they stood,
// only the images' resolution differs.
TEST(GraphicPlatformHeadless, BothSetsDrawTheSamePictureInTheSamePlace) {
  const fs::path dir = test_support::FreshRunFolder("graphic-platform-shots");
  test_support::WriteText(dir / "script.txt", "wait 1.5\nscreenshot scene\nquit\n");
  for (const char* scene : {"Coloring", "ShapeColoringDemo"}) {
    SCOPED_TRACE(scene);
    std::vector<engine::Color32> px[2];
    int w[2] = {}, h[2] = {};
    for (int set = 0; set < 2; ++set) {
      const fs::path run = dir / (std::string(scene) + std::to_string(set));
      fs::create_directories(run / "data");
      test_support::WriteText(run / "data" / "prefs.json",
                              "{\"entries\": {\"GraphicPlatformPrefs\": {\"int\": " + std::to_string(set) + "}}}");
      std::string out;
      ASSERT_EQ(test_support::RunHeadless("--scene " + std::string(scene) + " --size 540x960 --data-dir " +
                                              (run / "data").string() + " --script " + (dir / "script.txt").string() +
                                              " --screenshots " + (run / "shots").string(),
                                          out),
                0)
          << out;
      EXPECT_EQ(StoredSet(run / "data"), set);
      ASSERT_TRUE(engine::Png::ReadFile((run / "shots" / "scene.png").string(), px[set], w[set], h[set])) << out;
    }
    ASSERT_EQ(w[0], w[1]);
    ASSERT_EQ(h[0], h[1]);
    // Soft edges differ a little; a picture moved, scaled or missing differs over whole regions.
    long total = 0, differing = 0;
    for (size_t i = 0; i < px[0].size(); ++i) {
      const int d =
          std::abs(px[0][i].r - px[1][i].r) + std::abs(px[0][i].g - px[1][i].g) + std::abs(px[0][i].b - px[1][i].b);
      total += d;
      differing += d > 96;
    }
    EXPECT_GT(total, 0) << "the two sets drew the same pixels";
    EXPECT_LT(differing, static_cast<long>(px[0].size() / 50)) << differing << " of " << px[0].size();
  }
  fs::remove_all(dir);
}

}  // namespace
