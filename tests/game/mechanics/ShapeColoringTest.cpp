/*
 * Checks colouring by painting: a camera renders brush strokes into a canvas texture, and a shape
 * reads that texture back and counts black pixels to decide whether it is complete. The fixture
 * builds the cameras, the canvas and the shape in that order, and its helper prepares paintings
 * with an exact number of unpainted pixels. The last test works without the fixture and checks the
 * plane that combines a painting with a mask into the texture shown.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "game/mechanics/shapecoloring/PaintingCanvas.h"
#include "game/mechanics/shapecoloring/Shape.h"
#include "game/mechanics/shapecoloring/ShapeFigurePlane.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {
using namespace GameMechanicsStorage::ShapeColoring;

// The 200x300 screen gives a 50x75 painting; the painting camera shows 2 x 3 units of it, 25
// painting pixels a unit, and the shape's imprint covers all of it.
class ShapeColoringTest : public RenderFixture {
 protected:
  // The order matters: the painting's size comes from the screen, so the size is set first; the
  // canvas needs both cameras before its Init, and the shape needs the initialised canvas to work
  // out its rectangle in the painting.
  void SetUp() override {
    RenderFixture::SetUp();
    Screen::SetSize(kScreenW, kScreenH);
    main = MakeCamera();
    painting = MakeCamera(1.5f);
    // Disabled so that it draws on request, through RenderPaintingCamera, and not as part of the
    // normal frame.
    painting->SetEnabled(false);
    // Strokes add to what is already painted. With clearing on, rendering the strip in PaintAllBut
    // would wipe the black laid down just before it.
    painting->clearColorBuffer = false;
    painting->cullingMask = 1u << kBrushLayer;
    GameObject* go = world_->CreateGameObject("canvas");
    canvas = go->AddComponent<PaintingCanvas>();
    canvas->SetMainCamera(main);
    canvas->SetPaintingCamera(painting);
    canvas->Init();
    GameObject* shapeObject = world_->CreateGameObject("shape");
    shape = shapeObject->AddComponent<Shape>();
    shape->_checkCompleteRate = 0;
    shape->_imprintSprite = MakeSprite(Solid(kWhite, 200, 300), {0, 0, 0});
    shape->SetPaintingCanvas(canvas);
    shape->Init(Color{1, 0, 0, 1});
  }
  void TearDown() override {
    painting->targetTexture = nullptr;
    RenderFixture::TearDown();
  }
  // Paints everything black, then leaves `unpainted` pixels of the bottom row in `colour`.
  void PaintAllBut(int unpainted, Color32 colour = kWhite) {
    // A failed ASSERT here leaves this helper only; the calling test carries on.
    ASSERT_TRUE(canvas->PaintingTexture()->Clear(Color(0, 0, 0, 1)));
    if (unpainted == 0) return;
    // At 25 pixels a unit one texel covers one painting pixel, and the strip starts in the bottom
    // left corner of the view. It has to stay within the 50 pixels of the row: 38 texels are 1.52
    // of the 2 units.
    SpriteRenderer* strip = MakeSprite(Solid(colour, unpainted, 1), {-1, -1.5f, 0}, {0, 0}, 25);
    strip->gameObject()->SetLayer(kBrushLayer);
    ASSERT_TRUE(canvas->RenderPaintingCamera());
    // Hidden after use, or the strip would be drawn again when the next case renders.
    strip->gameObject()->SetActive(false);
  }

  static constexpr int kBrushLayer = 13;
  Camera* main = nullptr;
  Camera* painting = nullptr;
  PaintingCanvas* canvas = nullptr;
  Shape* shape = nullptr;
};

TEST_F(ShapeColoringTest, InitCentresTheShapeInThePaintingAndAQuarterTextureIsMade) {
  EXPECT_EQ(canvas->PaintingTexture()->width(), 50);
  EXPECT_EQ(canvas->PaintingTexture()->height(), 75);
  EXPECT_EQ(shape->PaintingRect(), Rect(0, 0, 1, 1));
  EXPECT_FALSE(shape->_imprintSprite->enabled()) << "the imprint hides";
}

// 3750 pixels: 37 unpainted leave 99.01 %, 38 leave 98.99 %; only exact black counts.
TEST_F(ShapeColoringTest, CompleteAtNinetyNinePercentOfExactlyBlackPixels) {
  struct Case {
    int unpainted;
    Color32 colour;
    bool complete;
  };
  // Colour (1, 1, 1) is one step from black and still counts as unpainted: 38 such pixels leave
  // 3712 of 3750, short of 99 %. A black strip changes nothing, so all 3750 count.
  const Case cases[] = {{0, kWhite, true},
                        {37, kWhite, true},
                        {38, kWhite, false},
                        {38, Color32{1, 1, 1, 255}, false},
                        {37, Color32{0, 0, 0, 255}, true}};
  for (const Case& c : cases) {
    PaintAllBut(c.unpainted, c.colour);
    EXPECT_EQ(shape->IsComplete(), c.complete) << c.unpainted << " " << c.colour;
  }
  shape->_winFillingPercent = 0.99f;
  ASSERT_TRUE(canvas->PaintingTexture()->Clear(Color::White()));
  EXPECT_FALSE(shape->IsComplete()) << "an unpainted shape";
}

TEST_F(ShapeColoringTest, TheScreenshotIsCutToTheTextureAndAnEmptyOneIsNeverComplete) {
  ASSERT_TRUE(canvas->PaintingTexture()->Clear(Color(0, 0, 0, 1)));
  // The rectangle is in fractions of the texture and reaches past its edge. Columns 25 to 49
  // remain, and the lower edge 0.5 * 75 = 37.5 is rounded down to 37, which leaves 38 rows.
  auto shot = canvas->GetScreenshot({0.5f, 0.5f, 1, 1});
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 25);
  EXPECT_EQ(shot->height(), 38) << "75 rows less the 37 below the rectangle";
  // 0.001 of 50 columns is 0.05 pixels, so there is nothing to copy and the result is null.
  EXPECT_EQ(canvas->GetScreenshot({0.2f, 0.2f, 0.001f, 0.5f}), nullptr) << "under one pixel wide";
  // Starts at column 75 of a texture 50 wide, entirely outside it.
  EXPECT_EQ(canvas->GetScreenshot({1.5f, 0, 1, 1}), nullptr);
  shape->_imprintSprite->SetEnabled(true);
  shape->_imprintSprite->sprite = nullptr;  // a shape of no size
  // Runs Init again to pick up the missing sprite. The painting is still fully black, so the
  // shape's lack of size is what keeps it from being complete.
  shape->Init(Color{1, 0, 0, 1});
  EXPECT_FALSE(shape->IsComplete());
}

// The stroke ends test completion: one that starts off the shape paints and tests nothing.
TEST_F(ShapeColoringTest, OnlyAStrokeThatStartsOnTheShapeMovesTheBrushAndIsTested) {
  GameObject* brush = world_->CreateGameObject("brush");
  canvas->_brush = brush->transform();
  GameObject* target = world_->CreateGameObject("target");
  // The tag and the collider make this the object a stroke has to start on; it is a unit box
  // around the world origin.
  target->SetTag(PaintingCanvas::FigureTag);
  target->AddComponent<BoxCollider>()->size = {1, 1, 1};
  int starts = 0, completes = 0;
  canvas->OnStartInput += [&] { ++starts; };
  shape->OnPreComplete += [&] { ++completes; };
  // The painting is finished from the outset, so whether the completion event comes depends solely
  // on a stroke being accepted and ended.
  ASSERT_TRUE(canvas->PaintingTexture()->Clear(Color(0, 0, 0, 1)));
  // At 100 screen pixels a unit this is (0.9, 1.4), outside the box's half size of 0.5. The
  // refused start must also make the two calls after it do nothing.
  canvas->StartInput({190, 290, 0});  // off the shape
  canvas->ProcessInput({150, 150, 0});
  canvas->EndInput({150, 150, 0});
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(brush->transform()->position(), Vec3(0, 0, 0));
  EXPECT_EQ(completes, 0);
  // The middle of the screen, world (0, 0), hits the box; the stroke may then move to its edge at
  // x = 0.5.
  canvas->StartInput({100, 150, 0});
  canvas->ProcessInput({150, 150, 0});
  EXPECT_EQ(brush->transform()->position(), Vec3(0.5f, 0, 0)) << "at the brush depth in front of the camera";
  canvas->EndInput({150, 150, 0});
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(shape->Completed());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {
using namespace GameMechanicsStorage::ShapeColoring;

// The colour shows where the painting is dark and the mask is solid; a stroke redoes only the
// part it reaches, with the same result as redoing everything.
TEST(ShapeFigurePlaneTest, TheColourShowsOnlyWherePaintedInsideTheMaskAndStrokesUpdateInPlace) {
  World world;
  auto mask = Texture::Create(16, 16, {255, 255, 255, 255});
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) mask->SetPixel(x, y, {255, 255, 255, 0});  // the right half is outside
  // The planes share the mask but show textures of their own, so a second plane can serve as a
  // reference.
  auto make = [&] {
    auto* plane = world.CreateGameObject("plane")->AddComponent<ShapeFigurePlane>();
    plane->material.SetTexture("_Shape", mask);
    plane->material.SetColor("_Color", Color(1, 0, 0, 1));
    return plane;
  };
  std::vector<Color32> painted(8 * 8, Color32{255, 255, 255, 255});
  ShapeFigurePlane* plane = make();
  // An all-white first pass sets the baseline, so the next Composite on this plane is an update of
  // existing content.
  plane->Composite(painted, 8, 8);
  EXPECT_EQ(plane->shownTexture()->GetPixel(4, 4).a, 0) << "nothing painted yet";
  // Blackens columns 1 to 6 of rows 2 and 3. The shown texture is twice as fine, so this covers
  // its columns 2 to 13 and rows 4 to 7: (4, 5) and (12, 5) are inside, (4, 12) is not.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (x >= 1 && x <= 6 && y >= 2 && y <= 3) painted[static_cast<size_t>(y) * 8 + x] = {0, 0, 0, 255};
  plane->Composite(painted, 8, 8);
  const Texture& shown = *plane->shownTexture();
  EXPECT_EQ(shown.GetPixel(4, 5), Color32(255, 0, 0, 255)) << "painted, inside";
  EXPECT_EQ(shown.GetPixel(12, 5).a, 0) << "painted, outside the mask";
  EXPECT_EQ(shown.GetPixel(4, 12).a, 0) << "inside, not painted";

  ShapeFigurePlane* fresh = make();
  fresh->Composite(painted, 8, 8);
  // The fresh plane composed the final painting in one go; equality of the whole pixel arrays
  // shows that the update left no stale or missing pixels.
  EXPECT_EQ(shown.GetPixels(), fresh->shownTexture()->GetPixels());
}
}  // namespace
}  // namespace engine::testing
