#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/painting/PaintingFixture.h"

namespace paintingtest {
namespace {

class PaintingCameraControllerTest : public PaintingFixture {
 protected:
  void SetUp() override {
    PaintingFixture::SetUp();
    Build();
    WatchStamps();
  }
};

bool OnHundredths(float v) { return std::fabs(v * 100 - std::nearbyint(v * 100)) < 1e-3f; }

struct SpacingCase {
  float length;  // world units moved in one frame
  float zoom;
};

class StampSpacingTest : public PaintingCameraControllerTest, public ::testing::WithParamInterface<SpacingCase> {};

// One frame's straight move of length L at zoom z stamps every step of 0.08 / z but the last one,
// each at a point rounded to hundredths, and the next frame carries on from the last stamp.
TEST_P(StampSpacingTest, StampsEveryStepButTheLastAndCarriesOnFromTheLastStamp) {
  const auto [length, zoom] = GetParam();
  mainCamera->zoomFactor = zoom;
  const float start = -0.7f;
  Press({start, 0.1f});
  ASSERT_TRUE(controller->DragingActive());
  ASSERT_TRUE(stamps.empty());

  MoveTo({start + length, 0.1f});
  const float step = PaintingCameraController::BRUSH_HALF_SIZE / zoom;
  const int expected = static_cast<int>(std::ceil(length * zoom / PaintingCameraController::BRUSH_HALF_SIZE)) - 1;
  ASSERT_EQ(static_cast<int>(stamps.size()), expected);
  for (size_t i = 0; i < stamps.size(); ++i) {
    EXPECT_NEAR(stamps[i].x, start + step * static_cast<float>(i + 1), 0.0051f) << "stamp " << i;
    EXPECT_FLOAT_EQ(stamps[i].y, 0.1f);
    EXPECT_TRUE(OnHundredths(stamps[i].x)) << stamps[i].x;
  }
  // The target itself is never stamped: the brush waits at the last stamp.
  Vec3 last = controller->_brush->position();
  EXPECT_GT(std::fabs(last.x - (start + length)), 1e-4f);
  if (!stamps.empty()) {
    EXPECT_EQ(last, stamps.back());
  }

  // The next frame's steps start from the last stamp, not from the target.
  const size_t before = stamps.size();
  const float further = 0.365f / zoom;
  MoveTo({start + length + further, 0.1f});
  const float remaining = start + length + further - last.x;
  const int more = static_cast<int>(std::ceil(remaining / step)) - 1;
  EXPECT_EQ(static_cast<int>(stamps.size() - before), more);
  if (stamps.size() > before) {
    EXPECT_NEAR(stamps[before].x, last.x + step, 0.0051f);
  }
}

INSTANTIATE_TEST_SUITE_P(LengthsAndZooms, StampSpacingTest,
                         ::testing::Values(SpacingCase{0.05f, 1}, SpacingCase{0.1f, 1}, SpacingCase{0.5f, 1},
                                           SpacingCase{1.23f, 1}, SpacingCase{0.5f, 2}, SpacingCase{0.3f, 0.5f}));

TEST_F(PaintingCameraControllerTest, ATapOrAStillFingerPaintsNothing) {
  Press({0.2f, 0.2f});
  MoveTo({0.2f, 0.2f});
  Step(5);
  Release();
  Step();
  EXPECT_TRUE(stamps.empty());
  EXPECT_EQ(PaintedTexels(), 0);
  EXPECT_FLOAT_EQ(part->CurrentProgress(), 0);
}

TEST_F(PaintingCameraControllerTest, AStrokeThatBeginsOffThePartNeverPaints) {
  Press({3.5f, 0});  // beside the part
  EXPECT_FALSE(controller->DragingActive());
  MoveTo({0, 0});
  MoveTo({-0.8f, 0});
  Release();
  EXPECT_TRUE(stamps.empty());
  EXPECT_EQ(PaintedTexels(), 0);
  EXPECT_TRUE(sound.calls.empty());
}

TEST_F(PaintingCameraControllerTest, AColliderOfAnotherTagInFrontOfThePartStartsNoStroke) {
  engine::GameObject* cover = world.CreateGameObject("Cover");
  cover->transform()->SetPosition({0, 0, -1});
  cover->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.2f};
  Step();
  Stroke({{0, 0}, {0.4f, 0}});
  EXPECT_TRUE(stamps.empty());
  Stroke({{-0.8f, -0.8f}, {-0.8f, -0.4f}});  // where the cover isn't
  EXPECT_FALSE(stamps.empty());
}

TEST_F(PaintingCameraControllerTest, PencilLoopsFromTheStrokesStartToItsEnd) {
  Press({0, 0});
  MoveTo({0.4f, 0});
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"play s_Coloring.Pencil1"}));
  Release();
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"play s_Coloring.Pencil1", "stop s_Coloring.Pencil1"}));
  EXPECT_EQ(controller->_brush->localPosition(), controller->_brushResetPosition);
}

TEST_F(PaintingCameraControllerTest, PencilStopsWhenThePlayerResumes) {
  Press({0, 0});
  world.SetApplicationPause(true);
  world.SetApplicationPause(false);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"play s_Coloring.Pencil1", "stop s_Coloring.Pencil1"}));
}

TEST_F(PaintingCameraControllerTest, AStrokeBegunUnderAPopupPaintsNothingUntilANewTouch) {
  popups.open = true;
  Press({0, 0});
  EXPECT_FALSE(controller->DragingActive());
  MoveTo({0.5f, 0});
  popups.open = false;  // closed while the finger stays down
  MoveTo({-0.5f, 0});
  Release();
  EXPECT_TRUE(stamps.empty());
  EXPECT_TRUE(sound.calls.empty());

  Stroke({{0, 0}, {0.5f, 0}});
  EXPECT_FALSE(stamps.empty());
}

TEST_F(PaintingCameraControllerTest, APopupOpeningEndsTheStrokeAndItsSound) {
  int ends = 0;
  controller->OnEndInput.Add([&] { ++ends; });
  Press({0, 0});
  MoveTo({0.4f, 0});
  const size_t painted = stamps.size();
  popups.Open();
  EXPECT_FALSE(controller->DragingActive());
  EXPECT_EQ(sound.calls.back(), "stop s_Coloring.Pencil1");
  MoveTo({-0.6f, 0});
  EXPECT_EQ(stamps.size(), painted);
  Step();
  EXPECT_EQ(ends, 1);  // the stroke was still read back and reported
}

// The coverage count runs after the render that follows the stroke's end; the report that
// lets the part check for completion comes through the dispatcher one frame later.
TEST_F(PaintingCameraControllerTest, StrokeEndIsCountedAtOnceAndReportedAFrameLater) {
  int ends = 0;
  controller->OnEndInput.Add([&] { ++ends; });
  Press({-0.5f, 0});
  MoveTo({0.5f, 0});
  EXPECT_FLOAT_EQ(part->CurrentProgress(), 0);  // nothing is counted before the stroke ends
  engine::Input::PointerUp(0, lastScreen());
  Step();
  EXPECT_GT(part->CurrentProgress(), 0);
  EXPECT_EQ(ends, 0);
  Step();
  EXPECT_EQ(ends, 1);
  Step(3);
  EXPECT_EQ(ends, 1);
}

TEST_F(PaintingCameraControllerTest, PreparingAPartAgainKeepsItsStrokesAndANewPartStartsUnpainted) {
  Stroke({{-0.5f, 0}, {0.5f, 0}});
  const int painted = PaintedTexels();
  ASSERT_GT(painted, 0);
  PaintingRenderTexture* first = controller->RenderTextureOf(part->PaintingMesh());

  PaintingShapeController* other = AddPart("Other", FullMask(kPartSide, kPartSide), {0, 3, 0});
  Step();
  other->Init(controller);
  other->StartGameplay();
  PaintingRenderTexture* second = controller->RenderTextureOf(other->PaintingMesh());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(paintCamera->targetTexture, second);
  const Color32 notPainted = Color32::From(other->_notPaintedColor);
  for (int y = 0; y < kPartSide; y += 7)
    for (int x = 0; x < kPartSide; x += 7) ASSERT_EQ(second->pixels.GetPixel(x, y), notPainted);

  part->Init(controller);
  part->StartGameplay();
  EXPECT_EQ(paintCamera->targetTexture, first);
  EXPECT_EQ(PaintedTexels(), painted);
  // The part shows its old strokes again.
  EXPECT_EQ(*part->ColoringTexture(), first->pixels);
}

// A mirrored quad is painted where the finger is, not at the mirror image of it.
TEST_F(PaintingCameraControllerTest, MirroredQuadPaintsUnderTheFinger) {
  part->PaintingMesh()->transform()->SetLocalScale({-kPartWorldSide, kPartWorldSide, 1});
  part->StartGameplay();
  Stroke({{0.5f, -0.3f}, {0.5f, 0.3f}});
  const PaintingRenderTexture* rt = controller->RenderTextureOf(part->PaintingMesh());
  const Color32 np = Color32::From(part->_notPaintedColor);
  // World x = 0.5 on a quad of width -2 is texel column (0.5 / -2 + 0.5) x 200 = 50.
  EXPECT_NE(rt->pixels.GetPixel(50, 100), np);
  EXPECT_EQ(rt->pixels.GetPixel(150, 100), np);
}

TEST_F(PaintingCameraControllerTest, UnusableZoomStampsNothingAndDoesNotHang) {
  Press({0, 0});
  mainCamera->zoomFactor = -1;
  engine::Input::PointerMove(0, {kScreenSide * 0.6f, kScreenSide * 0.5f});
  Step();
  EXPECT_TRUE(stamps.empty());
}

}  // namespace
}  // namespace paintingtest
