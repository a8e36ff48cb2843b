#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Png.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// 100x100, one colour per quadrant, so position, pivot, flips and rotation all show.
std::shared_ptr<Texture> Quadrants() {
  auto t = Texture::Create(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) t->SetPixel(x, y, y < 50 ? (x < 50 ? kRed : kGreen) : (x < 50 ? kBlue : kWhite));
  return t;
}

struct PlacementCase {
  const char* name;
  Vec3 position;
  Vec2 pivot;
  float ppu;
  Vec3 euler;
  Vec3 scale;
  bool flipX, flipY;
  Vec2 centrePx;   // where the sprite's centre lands on screen
  Vec2 quarterPx;  // a quarter of its on-screen size
  Color32 bl, br, tl, tr;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class SpritePlacement : public RenderFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacement, QuadrantsLandOnTheExpectedPixels) {
  const PlacementCase& c = GetParam();
  MakeCamera();
  SpriteRenderer* sr = MakeSprite(Quadrants(), c.position, c.pivot, c.ppu);
  sr->transform()->SetEulerAngles(c.euler);
  sr->transform()->SetLocalScale(c.scale);
  sr->flipX = c.flipX;
  sr->flipY = c.flipY;
  FrameAndRead();
  auto at = [&](float dx, float dy) {
    return ScreenAt(static_cast<int>(c.centrePx.x + dx * c.quarterPx.x),
                    static_cast<int>(c.centrePx.y + dy * c.quarterPx.y));
  };
  EXPECT_EQ(at(-1, -1), c.bl);
  EXPECT_EQ(at(1, -1), c.br);
  EXPECT_EQ(at(-1, 1), c.tl);
  EXPECT_EQ(at(1, 1), c.tr);
  // Just outside each edge is the camera's background.
  EXPECT_EQ(at(-2.1f, 0), kBackground32);
  EXPECT_EQ(at(2.1f, 0), kBackground32);
  EXPECT_EQ(at(0, -2.1f), kBackground32);
  EXPECT_EQ(at(0, 2.1f), kBackground32);
}

// One case a row; the formatter would put each field on a line of its own.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(
        PlacementCase{"centred", {0.2f, 0.5f, 0}, {0.5f, 0.5f}, 100, {}, {1, 1, 1}, false, false, {120, 200}, {25, 25},
                      kRed, kGreen, kBlue, kWhite},
        PlacementCase{"pivotLowerLeft", {-0.3f, 0, 0}, {0, 0}, 100, {}, {1, 1, 1}, false, false, {120, 200}, {25, 25},
                      kRed, kGreen, kBlue, kWhite},
        PlacementCase{"twoHundredPixelsPerUnit", {0, 0, 0}, {0.5f, 0.5f}, 200, {}, {1, 1, 1}, false, false,
                      {100, 150}, {12.5f, 12.5f}, kRed, kGreen, kBlue, kWhite},
        PlacementCase{"scaledWide", {0, 0, 0}, {0.5f, 0.5f}, 100, {}, {1.5f, 0.5f, 1}, false, false, {100, 150},
                      {37.5f, 12.5f}, kRed, kGreen, kBlue, kWhite},
        PlacementCase{"flipX", {0.2f, 0.5f, 0}, {0.5f, 0.5f}, 100, {}, {1, 1, 1}, true, false, {120, 200}, {25, 25},
                      kGreen, kRed, kWhite, kBlue},
        PlacementCase{"flipY", {0.2f, 0.5f, 0}, {0.5f, 0.5f}, 100, {}, {1, 1, 1}, false, true, {120, 200}, {25, 25},
                      kBlue, kWhite, kRed, kGreen},
        // Flipping mirrors about the pivot, not the middle of the picture.
        PlacementCase{"flipXAboutPivot", {0.5f, 0, 0}, {0, 0}, 100, {}, {1, 1, 1}, true, false, {100, 200}, {25, 25},
                      kGreen, kRed, kWhite, kBlue},
        PlacementCase{"rotated90", {0.2f, 0.5f, 0}, {0.5f, 0.5f}, 100, {0, 0, 90}, {1, 1, 1}, false, false, {120, 200},
                      {25, 25}, kBlue, kRed, kWhite, kGreen}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(RenderFixture, TintMultipliesAndAlphaBlendsOverTheBackground) {
  MakeCamera();
  SpriteRenderer* half = MakeSprite(Solid(kRed), {-0.5f, 0, 0});
  half->color = Color(1, 1, 1, 0.5f);
  SpriteRenderer* cyan = MakeSprite(Solid(kWhite), {0.5f, 0, 0});
  cyan->color = Color(0, 1, 1, 1);
  FrameAndRead();
  EXPECT_TRUE(Near(ScreenAt(50, 150), Color32(153, 26, 26, 255))) << ScreenAt(50, 150);
  EXPECT_EQ(ScreenAt(150, 150), Color32(0, 255, 255, 255));
}

TEST_F(RenderFixture, HiddenRenderersAreNotDrawn) {
  MakeCamera();
  SpriteRenderer* disabled = MakeSprite(Solid(kRed), {-0.5f, 0.5f, 0});
  disabled->SetEnabled(false);
  SpriteRenderer* inactive = MakeSprite(Solid(kRed), {0.5f, 0.5f, 0});
  inactive->gameObject()->SetActive(false);
  SpriteRenderer* noSprite = MakeSprite(Solid(kRed), {-0.5f, -0.5f, 0});
  noSprite->sprite = nullptr;
  SpriteRenderer* transparent = MakeSprite(Solid(kRed), {0.5f, -0.5f, 0});
  transparent->color = Color::Clear();
  FrameAndRead();
  for (auto [x, y] : {std::pair{50, 200}, {150, 200}, {50, 100}, {150, 100}}) EXPECT_EQ(ScreenAt(x, y), kBackground32);
  EXPECT_EQ(renderer_->lastFrameStats().triangles, 0);
}

struct SortCase {
  const char* name;
  const char* layerA;
  int orderA;
  float zA;
  const char* layerB;
  int orderB;
  float zB;
  bool aOnTop;  // A is created first
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class Sorting : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(Sorting, DecidesWhichOverlappingSpriteShows) {
  const SortCase& c = GetParam();
  SortingLayers::Add("Back");
  SortingLayers::Add("Front");
  MakeCamera();
  SpriteRenderer* a = MakeSprite(Solid(kRed), {0, 0, c.zA});
  a->SetSortingLayerName(c.layerA);
  a->sortingOrder = c.orderA;
  SpriteRenderer* b = MakeSprite(Solid(kGreen), {0, 0, c.zB});
  b->SetSortingLayerName(c.layerB);
  b->sortingOrder = c.orderB;
  FrameAndRead();
  EXPECT_EQ(ScreenAt(100, 150), c.aOnTop ? kRed : kGreen);
}

INSTANTIATE_TEST_SUITE_P(Cases, Sorting,
                         ::testing::Values(SortCase{"tieGoesToTheLaterOne", "Default", 0, 0, "Default", 0, 0, false},
                                           SortCase{"higherOrderInFront", "Default", 1, 0, "Default", 0, 0, true},
                                           SortCase{"laterLayerBeatsOrder", "Front", -5, 0, "Default", 10, 0, true},
                                           SortCase{"layersInRegistryOrder", "Front", 0, 0, "Back", 0, 0, true},
                                           SortCase{"nearerInFront", "Default", 0, -1, "Default", 0, 0, true},
                                           SortCase{"fartherBehind", "Default", 0, 1, "Default", 0, 0, false},
                                           SortCase{"orderBeatsDistance", "Default", 1, 5, "Default", 0, -5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, UnknownSortingLayerLogsAndStaysOnDefault) {
  SortingLayers::Add("Front");
  MakeCamera();
  SpriteRenderer* front = MakeSprite(Solid(kGreen), {0, 0, 0});
  front->SetSortingLayerName("Front");
  SpriteRenderer* typo = MakeSprite(Solid(kRed), {0, 0, 0});
  typo->SetSortingLayerName("Frnot");
  EXPECT_EQ(typo->sortingLayerName(), "Default");
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("Frnot"), std::string::npos);
  FrameAndRead();
  EXPECT_EQ(ScreenAt(100, 150), kGreen);
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderAndSeeOnlyTheirLayers) {
  Camera* world = MakeCamera();
  world->cullingMask = ~(1u << layers::kUI);
  Camera* ui = MakeCamera();
  ui->cullingMask = 1u << layers::kUI;
  ui->depth = 1;
  ui->clearColorBuffer = false;
  MakeSprite(Solid(kRed), {-0.5f, 0, 0});
  SpriteRenderer* button = MakeSprite(Solid(kGreen), {0.5f, 0, 0});
  button->gameObject()->SetLayer(layers::kUI);
  // Overlaps the button but lives on the world layer: the UI camera draws over it.
  MakeSprite(Solid(kBlue, 20, 20), {0.5f, 0, -5});

  FrameAndRead();
  EXPECT_EQ(ScreenAt(50, 150), kRed);
  EXPECT_EQ(ScreenAt(150, 150), kGreen);

  // A clearing camera drawn last wipes what the others drew.
  ui->clearColorBuffer = true;
  ui->backgroundColor = Color(1, 1, 1, 1);
  FrameAndRead();
  EXPECT_EQ(ScreenAt(50, 150), kWhite);
  EXPECT_EQ(ScreenAt(150, 150), kGreen);

  // Drawn first instead, it is wiped by the world camera, which cannot see the button.
  ui->depth = -1;
  FrameAndRead();
  EXPECT_EQ(ScreenAt(50, 150), kRed);
  EXPECT_EQ(ScreenAt(150, 150), kBlue);

  // No camera at all leaves the screen black.
  world->SetEnabled(false);
  ui->gameObject()->SetActive(false);
  FrameAndRead();
  EXPECT_EQ(ScreenAt(100, 150), Color32(0, 0, 0, 255));
}

TEST_F(RenderFixture, ZoomPositionAndViewportChangeWhatTheCameraShows) {
  Camera* cam = MakeCamera();
  MakeSprite(Solid(kRed), {0, 0, 0});  // covers pixels 50..150 x 100..200
  FrameAndRead();
  EXPECT_EQ(ScreenAt(100, 150), kRed);
  EXPECT_EQ(ScreenAt(30, 150), kBackground32);

  cam->zoomFactor = 2;  // twice as large: 0..200 x 50..250
  FrameAndRead();
  EXPECT_EQ(ScreenAt(5, 150), kRed);
  EXPECT_EQ(ScreenAt(100, 45), kBackground32);
  // Touches map back onto what is drawn.
  Vec3 w = cam->ScreenToWorldPoint({5, 150, 0});
  EXPECT_NEAR(w.x, -0.475f, 1e-4f);

  cam->zoomFactor = 1;
  cam->transform()->SetPosition({1, 0, -10});  // the sprite moves 100 pixels left
  FrameAndRead();
  EXPECT_EQ(ScreenAt(20, 150), kRed);
  EXPECT_EQ(ScreenAt(100, 150), kBackground32);

  // Left half only: the sprite is centred in it at the same scale, the rest stays black.
  cam->transform()->SetPosition({0, 0, -10});
  cam->viewport = {0, 0, 0.5f, 1};
  FrameAndRead();
  EXPECT_EQ(ScreenAt(50, 150), kRed);
  EXPECT_EQ(ScreenAt(5, 150), kRed);
  EXPECT_EQ(ScreenAt(50, 250), kBackground32);
  EXPECT_EQ(ScreenAt(150, 150), Color32(0, 0, 0, 255));
}

// An off-screen surface never swaps; unless each frame hands its GL work over, the driver keeps it all.
TEST_F(RenderFixture, EachFrameOnAGlPathEndsWithItsWorkFlushed) {
  if (display_->path() != RenderPath::OpenGL && display_->path() != RenderPath::OpenGLES2)
    GTEST_SKIP() << "not a GL path: " << display_->pathName();
  MakeCamera();
  MakeSprite(Solid(kRed), {0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_TRUE(renderer_->lastFrameStats().glFlushed) << "frame " << i;
  }
  EXPECT_EQ(ScreenAt(100, 150), kRed);
}

TEST_F(RenderFixture, ScreenshotIsWrittenAfterTheFrameItWasAskedIn) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / ("render_shots_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  MakeCamera();
  MakeSprite(Solid(kRed), {0, 0, 0});
  std::string path = (dir / "sub" / "first.png").string();
  renderer_->RequestScreenshot(path);
  EXPECT_FALSE(fs::exists(path));
  Frame();
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(renderer_->pendingScreenshots(), 0u);
  std::vector<Color32> px;
  int w = 0, h = 0;
  ASSERT_TRUE(Png::ReadFile(path, px, w, h));
  ASSERT_EQ(w, kScreenW);
  ASSERT_EQ(h, kScreenH);
  EXPECT_EQ(px[150 * w + 100], kRed);
  EXPECT_EQ(px[10 * w + 10], kBackground32);
  // Asked for in a frame's end, it waits for the next render.
  std::string later = (dir / "later.png").string();
  int hook = world_->AddFrameHook(FramePhase::EndOfFrame, [&] { renderer_->RequestScreenshot(later); });
  Frame();
  world_->RemoveFrameHook(hook);
  EXPECT_FALSE(fs::exists(later));
  Frame();
  EXPECT_TRUE(fs::exists(later));
  fs::remove_all(dir);
}

// The screen is cleared before the cameras only where a camera would leave it uncleared: a first
// on-screen camera that clears all of it makes that clear a waste, anything less needs it.
TEST_F(RenderFixture, TheScreenIsClearedFirstOnlyWhenTheFirstCameraLeavesSomeOfItUncleared) {
  struct Case {
    const char* name;
    Rect viewport;
    bool clears;
    int screenClears;
  };
  const Case cases[] = {
      {"whole screen, cleared", {0, 0, 1, 1}, true, 0},
      {"left half, cleared", {0, 0, 0.5f, 1}, true, 1},
      {"whole screen, not cleared", {0, 0, 1, 1}, false, 1},
  };
  Camera* cam = MakeCamera();
  MakeSprite(Solid(kRed), {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cam->viewport = c.viewport;
    cam->clearColorBuffer = c.clears;
    FrameAndRead();
    EXPECT_EQ(renderer_->lastFrameStats().screenClears, c.screenClears);
    EXPECT_EQ(ScreenAt(75, 150), kRed);
    // What no camera clears shows the screen's own background, never an earlier frame.
    if (c.viewport.width < 1) {
      EXPECT_EQ(ScreenAt(150, 150), kScreenBackground);
    }
    EXPECT_EQ(ScreenAt(5, 5), c.clears ? kBackground32 : kScreenBackground);
  }
}

// An opaque picture is drawn without blending; a tint with alpha, or any translucent texel, still
// blends over what is behind.
TEST_F(RenderFixture, OpaquePicturesCoverWhatIsBehindAndTranslucentOnesStillBlend) {
  MakeCamera();
  SpriteRenderer* back = MakeSprite(Solid(kBlue), {0, 0, 0});
  back->sortingOrder = 0;
  SpriteRenderer* front = MakeSprite(Solid(kRed), {0, 0, 0});
  front->sortingOrder = 1;
  FrameAndRead();
  FrameAndRead();  // the second frame knows the texture is opaque
  EXPECT_TRUE(front->sprite->texture()->opaque());
  EXPECT_EQ(ScreenAt(100, 150), kRed);
  front->color = Color(1, 1, 1, 0.5f);
  FrameAndRead();
  EXPECT_TRUE(Near(ScreenAt(100, 150), Color32(128, 0, 128, 255))) << ScreenAt(100, 150);
  front->color = Color(1, 1, 1, 1);
  front->sprite->texture()->Fill(Color32(255, 0, 0, 128));
  FrameAndRead();
  EXPECT_FALSE(front->sprite->texture()->opaque());
  EXPECT_TRUE(Near(ScreenAt(100, 150), Color32(128, 0, 128, 255))) << ScreenAt(100, 150);
}

// A list scrolling in a window: each renderer with a world box is cut to it, one without is not,
// and the box follows the camera (a moved camera moves the cut with the world).
TEST_F(RenderFixture, AWorldClipCutsOnlyItsRendererToTheBox) {
  Camera* cam = MakeCamera();
  // Two 2 x 1 unit sprites on top of each other: the red one clipped to y in [0, 0.5], on top.
  SpriteRenderer* below = MakeSprite(Solid(kGreen, 200, 100), {0, 0, 0});
  SpriteRenderer* clipped = MakeSprite(Solid(kRed, 200, 100), {0, 0, 0});
  clipped->sortingOrder = 1;
  clipped->worldClip = Rect{-0.5f, 0, 1, 0.5f};
  below->sortingOrder = 0;
  FrameAndRead();
  EXPECT_EQ(ScreenAt(100, 175), kRed) << "inside the box";
  EXPECT_EQ(ScreenAt(100, 125), kGreen) << "below the box the other one shows";
  EXPECT_EQ(ScreenAt(30, 175), kGreen) << "left of the box";
  EXPECT_EQ(ScreenAt(170, 175), kGreen) << "right of the box";

  cam->transform()->SetPosition({0, 0.5f, -10});
  FrameAndRead();
  EXPECT_EQ(ScreenAt(100, 125), kRed) << "the box moved down the screen with the world";
  EXPECT_EQ(ScreenAt(100, 75), kGreen);
}

}  // namespace
}  // namespace engine::testing
