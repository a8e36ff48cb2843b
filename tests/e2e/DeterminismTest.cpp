// A seeded headless run repeats exactly: the built-in player colours the default item in the
// Coloring scene twice, each run in a fresh data folder, and both runs save the same pictures,
// take the same screenshots and hear the same voices, the randomly picked praise included.
#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;

struct RunResult {
  int rc = -1;
  std::string output;
  std::map<std::string, std::string> saved;  // AppCache-relative path to the file's bytes
  uint64_t screenshotHash = 0;
  size_t screenshots = 0;
  std::string voices;  // the player's closing "autoplay: voices: ..." line
};

// FNV-1a, folded over the screenshots in name order.
uint64_t Hash(uint64_t h, const std::string& bytes) {
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string LineStarting(const std::string& output, const std::string& prefix) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) return line;
  return {};
}

void SeededRun(const fs::path& dir, RunResult& r, const std::string& seed = "--seed 7",
               const std::string& start = "--scene Coloring") {
  r.rc = test_support::RunHeadless("--autoplay " + start + " " + seed + " --size 270x480 --data-dir " +
                                       (dir / "data").string() + " --screenshots " + (dir / "shots").string(),
                                   r.output);
  const fs::path cache = dir / "data" / "AppCache";
  if (fs::is_directory(cache))
    for (const auto& e : fs::recursive_directory_iterator(cache))
      if (e.is_regular_file() && e.path().extension() == ".png")
        r.saved[fs::relative(e.path(), cache).string()] = test_support::ReadBytes(e.path());
  std::map<std::string, fs::path> shots;
  if (fs::is_directory(dir / "shots"))
    for (const auto& e : fs::directory_iterator(dir / "shots")) shots[e.path().filename().string()] = e.path();
  r.screenshotHash = 14695981039346656037ull;
  for (const auto& [name, path] : shots)
    r.screenshotHash = Hash(Hash(r.screenshotHash, name), test_support::ReadBytes(path));
  r.screenshots = shots.size();
  r.voices = LineStarting(r.output, "autoplay: voices:");
}

TEST(Determinism, TwoRunsWithTheSameSeedSaveTheSamePicturesAndHearTheSameVoices) {
  const fs::path dirs[] = {test_support::FreshRunFolder("seeded-a"), test_support::FreshRunFolder("seeded-b")};
  RunResult runs[2];
  // Side by side: each run has its own folders, and the test takes one run's time.
  std::thread other([&] { SeededRun(dirs[1], runs[1]); });
  SeededRun(dirs[0], runs[0]);
  other.join();

  for (const RunResult& r : runs) {
    ASSERT_EQ(r.rc, 0) << r.output;
    ASSERT_FALSE(r.saved.empty()) << "no coloured picture saved\n" << r.output;
    ASSERT_GT(r.screenshots, 0u) << r.output;
    // The praise is the random pick the seed has to repeat.
    ASSERT_NE(r.voices.find("v_Common.Possitive_"), std::string::npos) << r.output;
  }
  EXPECT_EQ(runs[0].voices, runs[1].voices);
  ASSERT_EQ(runs[0].saved.size(), runs[1].saved.size());
  for (const auto& [path, bytes] : runs[0].saved) {
    auto other = runs[1].saved.find(path);
    ASSERT_NE(other, runs[1].saved.end()) << path << " saved by the first run only";
    EXPECT_TRUE(other->second == bytes) << path << " differs between the runs";
  }
  EXPECT_EQ(runs[0].screenshots, runs[1].screenshots);
  EXPECT_EQ(runs[0].screenshotHash, runs[1].screenshotHash);
  for (const fs::path& d : dirs) fs::remove_all(d);
}

// Without --seed a headless run is seeded the same each time, so it repeats too.
TEST(Determinism, TwoHeadlessRunsWithoutASeedHearTheSameVoices) {
  const fs::path dirs[] = {test_support::FreshRunFolder("unseeded-a"), test_support::FreshRunFolder("unseeded-b")};
  RunResult runs[2];
  std::thread other([&] { SeededRun(dirs[1], runs[1], ""); });
  SeededRun(dirs[0], runs[0], "");
  other.join();
  for (const RunResult& r : runs) {
    ASSERT_EQ(r.rc, 0) << r.output;
    ASSERT_NE(r.voices.find("v_Common.Possitive_"), std::string::npos) << r.output;
  }
  EXPECT_EQ(runs[0].voices, runs[1].voices);
  EXPECT_EQ(runs[0].screenshotHash, runs[1].screenshotHash);
  for (const fs::path& d : dirs) fs::remove_all(d);
}

// The whole road from the logo: every switch has its scene's art and sounds decoded on workers,
// and the run still repeats frame for frame, every screenshot included.
TEST(Determinism, TheWholeRoadWithItsBackgroundDecodesRepeatsFrameForFrame) {
  const fs::path dirs[] = {test_support::FreshRunFolder("road-a"), test_support::FreshRunFolder("road-b")};
  RunResult runs[2];
  std::thread other([&] { SeededRun(dirs[1], runs[1], "--seed 7", ""); });
  SeededRun(dirs[0], runs[0], "--seed 7", "");
  other.join();
  for (const RunResult& r : runs) {
    ASSERT_EQ(r.rc, 0) << r.output;
    // One per scene the player settles in: Logo, MainMenu, SelectCharacter, two Colorings, the
    // interaction and the next character's colouring.
    ASSERT_GE(r.screenshots, 7u) << r.output;
  }
  EXPECT_EQ(LineStarting(runs[0].output, "headless run:"), LineStarting(runs[1].output, "headless run:"));
  EXPECT_EQ(runs[0].screenshots, runs[1].screenshots);
  EXPECT_EQ(runs[0].screenshotHash, runs[1].screenshotHash);
  EXPECT_EQ(runs[0].voices, runs[1].voices);
  for (const fs::path& d : dirs) fs::remove_all(d);
}

}  // namespace
