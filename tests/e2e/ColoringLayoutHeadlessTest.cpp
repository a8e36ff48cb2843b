// The Coloring scene on phone and tablet shapes, portrait and landscape, with and without a notch:
// the palette and the back button stay whole on screen inside the safe area, and the part the
// camera is fitted to stays clear of them (read from the scene's "coloring layout: ..." lines).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"

namespace {
namespace fs = std::filesystem;

struct Shape {
  int width, height;
  bool notch;
};

std::string Describe(const Shape& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + (s.notch ? "_notch" : "");
}
void PrintTo(const Shape& s, std::ostream* os) { *os << Describe(s); }

// Pixels from the bottom-left.
struct Box {
  float x0, y0, x1, y1;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << b.x0 << "," << b.y0 << "," << b.x1 << "," << b.y1;
}

// The notch and home bar insets (left, bottom, right, top): at the top in portrait, at the left in
// landscape, as a phone held either way has them.
struct Insets {
  int left = 0, bottom = 0, right = 0, top = 0;
};
Insets InsetsOf(const Shape& s) {
  if (!s.notch) return {};
  if (s.height > s.width) return {0, s.height / 40, 0, s.height / 18};
  return {s.width / 15, s.height / 25, 0, 0};
}

struct Layout {
  Box part;
  std::map<std::string, Box> furniture;
};

std::vector<Layout> LayoutLines(const std::string& out) {
  std::vector<Layout> layouts;
  const std::regex box("([A-Za-z]+) (-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)");
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("coloring layout:");
    if (at == std::string::npos) continue;
    Layout l{};
    const std::string rest = line.substr(at);
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), box); it != std::sregex_iterator(); ++it) {
      const Box b{std::stof((*it)[2]), std::stof((*it)[3]), std::stof((*it)[4]), std::stof((*it)[5])};
      if ((*it)[1] == "part") l.part = b;
      else l.furniture[(*it)[1]] = b;
    }
    layouts.push_back(l);
  }
  return layouts;
}

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

class ColoringLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(ColoringLayout, PaletteAndBackButtonStayWholeOnScreenAndClearOfTheFittedPart) {
  if (!fs::exists(test_support::AppExecutable())) GTEST_SKIP() << "no executable at " << test_support::AppExecutable();
  const Shape s = GetParam();
  const Insets in = InsetsOf(s);
  const fs::path dir = test_support::FreshRunFolder("coloring-layout-" + Describe(s));
  // The item greets for 1 s, then the camera moves onto its first part in 0.5 s.
  test_support::WriteText(dir / "script.txt", "wait 2\nscreenshot fitted\nquit\n");
  std::string args = "--scene Coloring --data-dir " + (dir / "data").string() + " --script " +
                     (dir / "script.txt").string() + " --screenshots " + (dir / "shots").string() + " --size " +
                     std::to_string(s.width) + "x" + std::to_string(s.height);
  if (s.notch)
    args += " --safe-area " + std::to_string(in.left) + "," + std::to_string(in.bottom) + "," +
            std::to_string(in.right) + "," + std::to_string(in.top);
  std::string out;
  ASSERT_EQ(test_support::RunHeadless(args, out), 0) << out;
  ASSERT_TRUE(fs::exists(dir / "shots" / "fitted.png")) << out;

  const std::vector<Layout> layouts = LayoutLines(out);
  ASSERT_FALSE(layouts.empty()) << "no coloring layout line\n" << out;
  // The safe area, and the notch side's inset softened in landscape as the device info does.
  const float safeLeft = s.width > s.height ? in.left * 0.9f : in.left;
  const Box safe{safeLeft - 1, in.bottom - 1.0f, s.width - in.right + 1.0f, s.height - in.top + 1.0f};
  for (const Layout& l : layouts) {
    for (const char* name : {"PaletteLeft", "PaletteRight", "BackButton"}) {
      ASSERT_TRUE(l.furniture.count(name)) << name << " missing\n" << out;
      const Box b = l.furniture.at(name);
      EXPECT_TRUE(b.x0 >= safe.x0 && b.y0 >= safe.y0 && b.x1 <= safe.x1 && b.y1 <= safe.y1)
          << name << " at " << b << " leaves the safe area " << safe;
      EXPECT_FALSE(Overlap(l.part, b)) << "the part fitted at " << l.part << " lies under " << name << " at " << b;
    }
    EXPECT_TRUE(l.part.x0 >= 0 && l.part.y0 >= 0 && l.part.x1 <= s.width && l.part.y1 <= s.height)
        << "the part fitted at " << l.part << " leaves the screen";
  }
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColoringLayout,
                         ::testing::Values(Shape{1080, 1920, false}, Shape{1080, 1920, true}, Shape{1080, 2400, false},
                                           Shape{1080, 2400, true}, Shape{1440, 3200, false}, Shape{1440, 3200, true},
                                           Shape{1536, 2048, false}, Shape{1536, 2048, true}, Shape{2048, 1536, false},
                                           Shape{2048, 1536, true}, Shape{1920, 1080, false}, Shape{1920, 1080, true}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Describe(info.param); });

}  // namespace
