// The ad SDK's card and banner strip are in what a headless run draws: its screenshots show them
// over the scene, in their own colours, at the places they stand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/adview/AdPlaceholder.h"
#include "engine/app/AppHost.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/sdk/AdSdk.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using adview::AdPlaceholder;
using sdk::AdCallbackThread;
using sdk::AdOutcome;
using sdk::AdSdk;

// Small enough to draw quickly; the fixed pixel positions probed below depend on this size.
constexpr int kW = 180, kH = 320;
// Must match the colour a default Camera clears to, since the scene holds nothing else.
const Color kSceneBackground{0.19f, 0.30f, 0.47f, 1};

// A screenshot read back from disk, stored row by row from the bottom. At does not check its
// range, so x and y must lie inside the picture.
struct Picture {
  std::vector<Color32> px;
  int w = 0, h = 0;
  // (x, y) from the bottom-left corner.
  Color32 At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Allows a difference of 3 in each channel, so 100 matches 103 but not 104, and leaves alpha out.
bool Near(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}
std::string Text(Color32 c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

TEST(AdPlaceholderRun, ScreenshotsShowTheBannerStripAndTheFullScreenCard) {
  Log::SetQuiet(true);
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("tp-adview-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  RunSettings settings;
  settings.headless = true;
  settings.dataDir = (dir / "data").string();
  settings.screenshotDir = (dir / "shots").string();
  settings.firstScene = "Empty";
  settings.width = kW;
  settings.height = kH;
  RunHooks hooks;
  hooks.setup = [](World& world) {
    MainThreadDispatcher::Instance().SetMainThread();
    world.RegisterScene("Empty", [&world] { world.CreateGameObject("camera")->AddComponent<Camera>(); });
    // The rule for Rewarded stands before the general one, whose wildcards would fit a rewarded ad
    // too.
    AdSdk::SetScript(0, {{"*", "Rewarded", "*", AdOutcome::Fill, 10, AdCallbackThread::Main},
                         {"*", "*", "*", AdOutcome::Fill, 0, AdCallbackThread::Main}});
  };
  hooks.driver = [](RunControl& run) {
    // Shared, because the hook goes on running after the driver has returned; a plain local
    // captured by reference would be gone.
    auto frame = std::make_shared<int>(0);
    run.world().AddFrameHook(FramePhase::Update, [&run, frame] {
      // One action a frame: each ad is shown in one frame and photographed in the next, when it
      // has been drawn. The banner is still up when the card opens, which the probes use.
      switch (++*frame) {
        case 2: run.Screenshot("before"); break;
        case 3: AdSdk::Show("AdMob", "Banner", "ban-1", nullptr); break;
        case 4: run.Screenshot("banner"); break;
        case 5: AdSdk::Show("AdMob", "Rewarded", "rew-1", nullptr); break;
        case 6: run.Screenshot("card"); break;
        case 7: run.Finished(); break;
        default: break;
      }
    });
  };
  ASSERT_EQ(RunApp(settings, hooks), 0);
  Log::SetQuiet(false);

  // Uses EXPECT since ASSERT cannot be used in a lambda that returns a value.
  auto read = [&](const char* name) {
    Picture p;
    EXPECT_TRUE(Png::ReadFile((dir / "shots" / (std::string(name) + ".png")).string(), p.px, p.w, p.h)) << name;
    return p;
  };
  const Picture before = read("before"), banner = read("banner"), card = read("card");
  // The pictures are in memory by now, so the folder can go before the checks.
  fs::remove_all(dir);
  ASSERT_EQ(banner.w, kW);
  ASSERT_EQ(card.h, kH);
  const Color32 scene = Color32::From(kSceneBackground);

  // The strip: the bottom 15 % of this small screen (a 50 dp banner is taller than that here).
  const int stripTop = static_cast<int>(kH * AdPlaceholder::kBannerMaxShare);
  // With a share of 15 % stripTop is 320 * 0.15 = 48, so y = 24 lies in the middle of the strip
  // and y = 58 above it. The same point at x = 6 is read in all three pictures: scene, then strip,
  // then backdrop.
  struct Probe {
    const Picture* picture;
    int x, y;
    Color32 expected;
    const char* what;
  } probes[] = {
      {&before, 6, stripTop / 2, scene, "no strip before the banner"},
      {&banner, 6, stripTop / 2, AdPlaceholder::kStripFill, "the strip's fill near its left end"},
      {&banner, kW - 6, stripTop / 2, AdPlaceholder::kStripFill, "the strip's fill near its right end"},
      {&banner, kW / 2, 1, AdPlaceholder::kInk, "the strip's outline along its bottom"},
      {&banner, kW / 2, stripTop + 10, scene, "the scene above the strip"},
      {&card, 2, kH - 2, AdPlaceholder::kBackdrop, "the card's backdrop over the scene"},
      {&card, 6, stripTop / 2, AdPlaceholder::kBackdrop, "the card covers the banner too"},
      {&card, 16, 100, AdPlaceholder::kCardFill, "the card's paper"},
      {&card, kW / 2, 147, AdPlaceholder::kBadgeFill, "the countdown badge"},
  };
  // EXPECT lets the loop go on, so one run reports every wrong probe with both colours.
  for (const Probe& p : probes)
    EXPECT_TRUE(Near(p.picture->At(p.x, p.y), p.expected))
        << p.what << ": " << Text(p.picture->At(p.x, p.y)) << " where " << Text(p.expected) << " was expected";

  // Text is drawn on the card: the network's line holds ink-dark pixels.
  int inkPixels = 0;
  // Counts dark pixels in an area of 140 by 40 instead of comparing letters, so the exact shape of
  // the font does not matter.
  for (int y = 200; y < 240; ++y)
    for (int x = 20; x < kW - 20; ++x) inkPixels += card.At(x, y).r < 120 ? 1 : 0;
  EXPECT_GT(inkPixels, 50);
}

}  // namespace
}  // namespace engine
