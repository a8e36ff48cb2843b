#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasClip.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"
#include "engine/render/Png.h"
#include "engine/text/TextLabel.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

constexpr Color kGreenF{0, 1, 0, 1};
constexpr Color kBlueF{0, 0, 1, 1};

// The fixture's 200 x 300 screen. Rects are set by anchors alone, so they land on whole pixels
// whatever the scale.
class CanvasRenderTest : public RenderFixture {
 protected:
  CanvasRect* Region(const char* name, CanvasRect* parent, Vec2 min, Vec2 max) {
    CanvasRect* r = CanvasRect::Create(name, parent);
    r->anchorMin = min;
    r->anchorMax = max;
    r->sizeDelta = {0, 0};
    return r;
  }
  CanvasImage* Image(const char* name, CanvasRect* parent, Vec2 min, Vec2 max, Color c) {
    auto* img = Region(name, parent, min, max)->gameObject()->AddComponent<CanvasImage>();
    img->color = c;
    return img;
  }
};

TEST_F(CanvasRenderTest, ACanvasDrawsOverTheSceneInHierarchyOrderInsideItsClips) {
  MakeCamera();
  Canvas* canvas = Canvas::Create("canvas");
  CanvasRect* root = canvas->root();
  Image("green", root, {0, 0}, {0.5f, 0.5f}, kGreenF);
  Image("white over green", root, {0.25f, 0}, {0.5f, 0.25f}, Color::White());
  CanvasRect* panel = Region("clip", root, {0.5f, 0.5f}, {1, 1});
  panel->gameObject()->AddComponent<CanvasClip>();
  CanvasRect* big = Region("blue, bigger than its clip", panel, {0, 0}, {1, 1});
  big->Stretch({-500, -500}, {-500, -500});
  big->gameObject()->AddComponent<CanvasImage>()->color = kBlueF;
  // A raw image showing the right half of a red | green texture: all green.
  auto tex = Texture::Create(2, 1);
  tex->SetPixel(0, 0, kRed);
  tex->SetPixel(1, 0, kGreen);
  tex->SetFilterMode(FilterMode::Point);
  auto* raw = Region("raw", root, {0, 0.5f}, {0.25f, 0.75f})->gameObject()->AddComponent<CanvasRawImage>();
  raw->texture = tex;
  raw->uvRect = {0.5f, 0, 0.5f, 1};
  FrameAndRead();

  struct Probe {
    const char* what;
    int x, y;
    Color32 want;
  } probes[] = {
      {"green image", 25, 40, kGreen},
      {"white drawn after green", 75, 40, kWhite},
      {"blue inside its clip", 150, 225, kBlue},
      {"blue cut at the clip's left edge", 95, 225, kBackground32},
      {"blue cut at the clip's bottom edge", 150, 145, kBackground32},
      {"raw image's right half", 25, 185, kGreen},
      {"scene where the canvas has nothing", 150, 75, kBackground32},
  };
  for (const auto& p : probes) EXPECT_EQ(ScreenAt(p.x, p.y), p.want) << p.what;
  EXPECT_EQ(renderer_->lastFrameStats().overlays, 1);

  // Hidden, the canvas draws nothing.
  canvas->gameObject()->SetActive(false);
  FrameAndRead();
  EXPECT_EQ(ScreenAt(25, 40), kBackground32);
}

struct DepthCase {
  const char* name;
  float canvasDepth;
  Color32 centre;
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class CanvasDepth : public CanvasRenderTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(CanvasDepth, ACanvasSitsBetweenCamerasByDepth) {
  const DepthCase& c = GetParam();
  MakeCamera();
  Camera* over = MakeCamera();
  over->depth = 100;
  over->clearColorBuffer = false;
  MakeSprite(Solid(kRed, 20, 20), {0, 0, 0});  // both cameras draw it at the centre
  Canvas* canvas = Canvas::Create("canvas", c.canvasDepth);
  Image("green", canvas->root(), {0, 0}, {1, 1}, kGreenF);
  FrameAndRead();
  EXPECT_EQ(ScreenAt(100, 150), c.centre);
  EXPECT_EQ(ScreenAt(10, 10), kGreen);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasDepth,
                         ::testing::Values(DepthCase{"under a deeper camera", 75, kRed},
                                           DepthCase{"over it when deeper still", 150, kGreen},
                                           DepthCase{"over it at the same depth", 100, kGreen}));

TEST_F(CanvasRenderTest, ALabelIsLaidOutInItsRectAndTheScreenshotShowsTheCanvas) {
  MakeCamera();
  Canvas* canvas = Canvas::Create("canvas");
  Image("green strip", canvas->root(), {0, 0}, {1, 0.2f}, kGreenF);
  CanvasRect* box = Region("label box", canvas->root(), {0, 0.5f}, {0.5f, 1});
  auto* label = box->gameObject()->AddComponent<TextLabel>();
  label->SetFontSize(200);
  label->SetColor(Color::White());
  label->SetAlignment(TextAlignment::Center);
  label->SetText("OK");
  test_support::TempFolder folder("canvas-shot");
  const std::string path = (folder / "shot.png").string();
  renderer_->RequestScreenshot(path);
  FrameAndRead();

  // White text shows, and only inside the label's box (the top-left quarter).
  int inside = 0, outside = 0;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if (Near(ScreenAt(x, y), kWhite, 60)) (x < 100 && y >= 150 ? inside : outside)++;
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);

  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Color32> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(Png::Decode(bytes.data(), bytes.size(), shot, w, h));
  ASSERT_EQ(w, kScreenW);
  ASSERT_EQ(h, kScreenH);
  EXPECT_EQ(shot[static_cast<size_t>(10) * kScreenW + 10], kGreen);  // the strip, bottom row first
  EXPECT_EQ(shot[static_cast<size_t>(100) * kScreenW + 150], kBackground32);
}

// A canvas unit is well under a pixel, so a long line at the labels' raster floor would be wider
// than one texture row; it must still be drawn whole, at a finer raster than the floor.
TEST_F(CanvasRenderTest, ALongLineOnACanvasIsDrawnToItsEnd) {
  MakeCamera();
  test_support::LogCapture log;
  Canvas* canvas = Canvas::Create("canvas");
  CanvasRect* box = Region("line box", canvas->root(), {0, 0.4f}, {1, 0.6f});
  auto* label = box->gameObject()->AddComponent<TextLabel>();
  label->SetFontSize(60);
  label->SetWordWrap(false);
  label->SetColor(Color::White());
  label->SetAlignment(TextAlignment::Left);
  label->SetText("MMMMMMMMMMMMMMMMMMMM");
  FrameAndRead();
  FrameAndRead();

  EXPECT_FALSE(log.Contains("geometry failed")) << log.Text();
  ASSERT_TRUE(label->texture());
  EXPECT_LE(label->texture()->width(), 2048);
  // Text shows in the line's last quarter as well as its first.
  int first = 0, last = 0;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if (Near(ScreenAt(x, y), kWhite, 60)) {
        if (x < kScreenW / 4) ++first;
        if (x >= kScreenW * 3 / 4) ++last;
      }
  EXPECT_GT(first, 10);
  EXPECT_GT(last, 10);
}

// A log in a scroll area at the bottom of the screen: its content grows past the canvas's lower
// edge as lines come, and what still lies inside the area keeps being drawn.
TEST_F(CanvasRenderTest, TextInScrollContentThatReachesBelowTheCanvasIsStillDrawn) {
  MakeCamera();
  Canvas* canvas = Canvas::Create("canvas");
  CanvasRect* area = Region("area", canvas->root(), {0, 0}, {1, 0.5f});
  area->gameObject()->AddComponent<CanvasClip>();
  CanvasRect* content = CanvasRect::Create("content", area);
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  CanvasRect* text = Region("text", content, {0, 0}, {1, 1});
  auto* label = text->gameObject()->AddComponent<TextLabel>();
  label->SetFontSize(120);
  label->SetColor(Color::White());
  label->SetAlignment(TextAlignment::TopLeft);
  std::string lines;
  for (int n = 1; n <= 12; ++n) {
    lines = "MMMM " + std::to_string(n) + "\n" + lines;
    label->SetText(lines);
    content->sizeDelta = {0, n * 160.0f};
    FrameAndRead();
    int white = 0;
    for (int y = 0; y < kScreenH / 2; ++y)
      for (int x = 0; x < kScreenW; ++x) white += Near(ScreenAt(x, y), kWhite, 60) ? 1 : 0;
    EXPECT_GT(white, 20) << n << " lines";
  }
}

}  // namespace
}  // namespace engine::testing
