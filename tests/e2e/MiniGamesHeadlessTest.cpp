#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"

namespace fs = std::filesystem;

namespace {
// 540x960 screens: each scene's camera fits its play box, which gives these pixels per world unit.
constexpr float kWidth = 540, kHeight = 960;

size_t Count(const std::string& out, const std::string& text) {
  size_t n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

struct Point {
  float x, y;
};

// World units about the screen's middle to script pixels (bottom-left origin).
Point ToScreen(float wx, float wy, float pixelsPerUnit) {
  return {kWidth / 2 + wx * pixelsPerUnit, kHeight / 2 + wy * pixelsPerUnit};
}

std::string Stroke(float seconds, const std::vector<Point>& points) {
  std::ostringstream s;
  s << "stroke " << seconds;
  for (const Point& p : points) s << " " << std::lround(p.x) << " " << std::lround(p.y);
  return s.str() + "\n";
}

std::string RunScene(const std::string& name, const std::string& scene, const std::string& script, int& code) {
  fs::path dir = test_support::FreshRunFolder(name);
  test_support::WriteText(dir / "script.txt", script);
  std::string out;
  code = test_support::RunHeadless("--scene " + scene + " --size 540x960 --log-time --data-dir " +
                                       (dir / "data").string() + " --script " + (dir / "script.txt").string(),
                                   out);
  if (code == 0) fs::remove_all(dir);
  return out;
}

// A lawnmower stroke over a box of world units: rows `step` apart, each crossed in `rowTime`.
std::vector<Point> Raster(float left, float right, float bottom, float top, float step, float pixelsPerUnit) {
  std::vector<Point> points;
  bool rightward = true;
  for (float y = bottom; y <= top + 1e-4f; y += step) {
    points.push_back(ToScreen(rightward ? left : right, y, pixelsPerUnit));
    points.push_back(ToScreen(rightward ? right : left, y, pixelsPerUnit));
    rightward = !rightward;
  }
  return points;
}
}  // namespace

TEST(MiniGamesHeadless, EachDemoSceneLoadsAndRunsForThreeSeconds) {
  for (const char* scene : {"PointsConnectionDemo", "FruitSliceDemo", "OldShapeColoringDemo"}) {
    fs::path dir = test_support::FreshRunFolder(scene);
    std::string out;
    ASSERT_EQ(test_support::RunHeadless(
                  std::string("--scene ") + scene + " --seconds 3 --data-dir " + (dir / "data").string(), out),
              0)
        << out;
    EXPECT_NE(out.find(std::string("scene '") + scene + "' loaded"), std::string::npos) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    fs::remove_all(dir);
  }
}

// The star's ten dots, joined in order and back to the first, end the game once; the same stroke
// taking every other dot first ends nothing.
TEST(MiniGamesHeadless, AnInOrderStrokeJoinsTheStarAndASkippingOneDoesNot) {
  // Play box 4.2 x 4.6 half units: a 540x960 screen shows 7.47 half units of height.
  const float ppu = kHeight / (2 * 4.2f * kHeight / kWidth);
  std::vector<Point> dots;
  for (int k = 0; k < 10; ++k) {
    const float a = (-90.0f + 36.0f * k) * 3.14159265f / 180.0f;
    const float r = k % 2 == 0 ? 3.0f : 1.3f;
    dots.push_back(ToScreen(r * std::cos(a), -r * std::sin(a), ppu));
  }
  std::vector<Point> inOrder = dots;
  inOrder.push_back(dots.front());
  int code = 0;
  std::string out =
      RunScene("dots", "PointsConnectionDemo", "wait 2\n" + Stroke(3, inOrder) + "wait 0.5\nquit\n", code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_EQ(Count(out, "the star is joined, completed"), 1u) << out;

  std::vector<Point> skipping;
  for (int k = 0; k < 10; k += 2) skipping.push_back(dots[static_cast<size_t>(k)]);
  out = RunScene("dots-skip", "PointsConnectionDemo", "wait 2\n" + Stroke(2, skipping) + "wait 0.5\nquit\n", code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_EQ(Count(out, "completed"), 0u) << out;
}

// Ten swipes over the whole view: the tenth cut ends the game once, and nothing is thrown after.
TEST(MiniGamesHeadless, TenSwipesEndTheFruitGameOnceAndNothingIsThrownAfter) {
  const float ppu = kHeight / (2 * 4.5f * kHeight / kWidth);
  std::string script = "wait 1.6\n";
  for (int i = 0; i < 10; ++i) script += Stroke(1.2f, Raster(-4.4f, 4.4f, -7.5f, 7.5f, 1.0f, ppu)) + "wait 1.3\n";
  script += "wait 3\nquit\n";
  int code = 0;
  std::string out = RunScene("fruit", "FruitSliceDemo", script, code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_EQ(Count(out, "FruitSlice: cut 10 of 10"), 1u) << out;
  ASSERT_EQ(Count(out, "all fruits cut, the game is over"), 1u) << out;
  const size_t end = out.find("all fruits cut");
  EXPECT_EQ(out.find("thrown", end), std::string::npos) << out.substr(end);
}

// The block is coloured once the whole of it is stroked over, right at the stroke's end (the
// stroke starts on the block, whose touch box reaches 2.77 units from its middle); half of it
// stays uncoloured.
TEST(MiniGamesHeadless, TheOldShapeCompletesOnFullCoverageOnly) {
  // Play box 3.6 x 4 half units.
  const float ppu = kHeight / (2 * 3.6f * kHeight / kWidth);
  struct Case {
    const char* name;
    float top;
    bool complete;
  };
  for (const Case& c : {Case{"full", 2.6f, true}, Case{"half", 0.0f, false}}) {
    int code = 0;
    std::string out =
        RunScene(std::string("shape-") + c.name, "OldShapeColoringDemo",
                 "wait 0.5\n" + Stroke(3, Raster(-2.7f, 2.7f, -2.6f, c.top, 0.4f, ppu)) + "wait 1\nquit\n", code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(Count(out, "'Block' is coloured"), c.complete ? 1u : 0u) << c.name << "\n" << out;
  }
}
