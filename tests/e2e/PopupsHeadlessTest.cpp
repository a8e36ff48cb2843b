#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace fs = std::filesystem;

namespace {
struct Shot {
  std::vector<engine::Color32> px;
  int w = 0, h = 0;
  // (x, y) as fractions of the screen, y from the bottom as the script counts it.
  engine::Color32 At(float x, float y) const {
    int ix = static_cast<int>(x * (w - 1)), iy = static_cast<int>(y * (h - 1));
    return px[static_cast<size_t>(iy) * w + ix];
  }
};

Shot Load(const fs::path& p) {
  Shot s;
  engine::Png::ReadFile(p.string(), s.px, s.w, s.h);
  return s;
}

int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }
bool Near(engine::Color32 a, engine::Color32 b) {
  return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}
}  // namespace

// The menu's settings button opens the settings page. The menu has no exit of its own, so the page
// shows no exit button: taps where it would be, and on the page beside the language buttons, raise no
// question and no dim.
TEST(PopupsHeadless, SettingsOverTheMenuOffersNoExitQuestionAsTheMenuHasNoExit) {
  fs::path dir = fs::temp_directory_path() / ("tp-e2e-popups-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "popups.txt") << "wait 0.5\nscreenshot menu\n"
                                       "tap 86% 90%\nwait 0.6\nscreenshot settings\n"
                                       "tap 50% 10%\nwait 0.1\nscreenshot moving\n"
                                       "tap 8% 46%\nwait 0.7\nscreenshot question\n"
                                       "tap 8% 46%\nwait 0.8\nscreenshot settings-again\nquit\n";
  std::string out;
  int rc = test_support::RunHeadless("--scene MainMenu --data-dir " + (dir / "data").string() + " --script " +
                                         (dir / "popups.txt").string() + " --screenshots " + (dir / "shots").string() +
                                         " --size 270x480",
                                     out);
  ASSERT_EQ(rc, 0) << out;
  Shot menu = Load(dir / "shots" / "menu.png");
  Shot settings = Load(dir / "shots" / "settings.png");
  Shot question = Load(dir / "shots" / "question.png");
  Shot again = Load(dir / "shots" / "settings-again.png");
  ASSERT_GT(menu.w, 0);
  ASSERT_GT(question.w, 0);

  const engine::Color32 page{200, 235, 255, 255};
  const engine::Color32 paper{255, 250, 240, 255};
  EXPECT_TRUE(Near(settings.At(0.15f, 0.1f), page)) << "the settings page is up";
  // The menu has no exit, so the page has no exit button: its spot and the page take taps
  // without a question or a dim.
  engine::Color32 corner = menu.At(0.01f, 0.97f);
  EXPECT_TRUE(Near(question.At(0.15f, 0.1f), page)) << "the page stays up";
  const engine::Color32 questionMark{255, 205, 80, 255};
  EXPECT_FALSE(Near(question.At(0.5f, 0.42f), questionMark)) << "no question over it";
  EXPECT_NEAR(Brightness(question.At(0.01f, 0.97f)), Brightness(corner), 20) << "no dim";
  EXPECT_TRUE(Near(again.At(0.15f, 0.1f), page));
  EXPECT_TRUE(Near(again.At(0.01f, 0.97f), corner));
  fs::remove_all(dir);
}
