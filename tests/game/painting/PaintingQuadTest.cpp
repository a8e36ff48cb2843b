#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/paint/MaskComposite.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"

namespace {

using namespace GameMechanicsStorage::NewShapeColoring;
using engine::Color32;
using engine::CompositeMode;
using engine::IntRect;
using engine::PixelBuffer;
using Psc = PaintingShapeController;

constexpr int kW = 64, kH = 48;
constexpr IntRect kMaskBox{8, 6, 32, 24};
constexpr Color32 kNotPainted{255, 255, 255, 3};

const char* KeywordOf(CompositeMode mode) {
  for (const auto& [m, keyword] : Psc::_shaderKeywords)
    if (static_cast<int>(m) == static_cast<int>(mode)) return keyword;
  return nullptr;
}

Color32 Random(std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  return {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
          static_cast<uint8_t>(byte(rng))};
}

// Paints `r` as strokes would: most texels a colour (opaque, clear or a soft rim's alpha), some
// left the camera colour.
void PaintRect(std::mt19937& rng, PixelBuffer& b, IntRect r, Color32 camera) {
  for (int y = r.y; y < r.yMax(); ++y)
    for (int x = r.x; x < r.xMax(); ++x) {
      Color32 c = Random(rng);
      switch (rng() % 5) {
        case 0: c = camera; break;
        case 1: c.a = 255; break;
        case 2: c.a = 0; break;
        default: break;
      }
      b.SetPixel(x, y, c);
    }
}

// Opaque strokes with, every few texels, one texel a finish value reaches (left the camera colour,
// clear, or a rim's alpha) standing alone, so nothing near it hides a texel left out.
void PaintSparse(std::mt19937& rng, PixelBuffer& b, IntRect r, Color32 camera) {
  for (int y = r.y; y < r.yMax(); ++y)
    for (int x = r.x; x < r.xMax(); ++x) {
      Color32 c = Random(rng);
      c.a = 255;
      if ((x + y) % 13 == 0) {
        switch ((x / 13 + y) % 3) {
          case 0: c = camera; break;
          case 1: c.a = 0; break;
          default: c.a = 128; break;
        }
      }
      b.SetPixel(x, y, c);
    }
}

// A part's quad on its own: a mask with a clear border (its colours random under the clear), a
// painting in two patches, one reaching past the mask's box.
struct QuadScene {
  engine::World world;
  PaintingQuad* quad = nullptr;
  std::shared_ptr<PixelBuffer> main, mask;
  std::mt19937 rng{11};
  Color32 camera;

  QuadScene(CompositeMode mode, Color32 camera_) : camera(camera_) {
    quad = world.CreateGameObject("Quad")->AddComponent<PaintingQuad>();
    mask = std::make_shared<PixelBuffer>(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Color32 m = Random(rng);
        const bool inside = x >= kMaskBox.x && x < kMaskBox.xMax() && y >= kMaskBox.y && y < kMaskBox.yMax();
        if (!inside || rng() % 6 == 0) m.a = 0;
        else if (rng() % 2) m.a = 255;
        mask->SetPixel(x, y, m);
      }
    main = std::make_shared<PixelBuffer>(kW, kH);
    main->Fill(camera);
    PaintRect(rng, *main, {10, 8, 12, 10}, camera);
    PaintRect(rng, *main, {30, 20, 20, 6}, camera);
    PaintingMaterial& m = quad->material;
    m.SetTexture(Psc::MASK_TEXTURE_PROPERTY_NAME, mask);
    m.SetMainTexture(main);
    m.SetColor(Psc::COLOR_CAMERA_PROPERTY_NAME, camera.ToColor());
    m.SetColor(Psc::COLOR_DEFAULT_PROPERTY_NAME, kNotPainted.ToColor());
    if (const char* keyword = KeywordOf(mode)) m.EnableKeyword(keyword);
  }

  // The whole part composited afresh from the quad's present values.
  std::vector<uint8_t> Reference() const {
    const PaintingMaterial& m = quad->material;
    engine::CompositeParams params;
    params.cameraColor = Color32::From(m.GetColor(Psc::COLOR_CAMERA_PROPERTY_NAME));
    params.defaultColor = Color32::From(m.GetColor(Psc::COLOR_DEFAULT_PROPERTY_NAME));
    params.forceClamp = m.GetFloat(Psc::FORCE_CLAMP_VALUE_PROPERTY_NAME);
    if (m.HasColor(Psc::COLOR_FILL_PROPERTY_NAME))
      params.fillColor = Color32::From(m.GetColor(Psc::COLOR_FILL_PROPERTY_NAME));
    PixelBuffer out(kW, kH);
    EXPECT_TRUE(engine::Composite(*main, *mask, out, quad->mode(), params, main->bounds()));
    std::vector<uint8_t> bytes;
    for (int y = 0; y < kH; ++y) bytes.insert(bytes.end(), out.row(y), out.row(y) + kW * 4);
    return bytes;
  }
  std::vector<uint8_t> Shown() const {
    const auto* p = reinterpret_cast<const uint8_t*>(quad->screenTexture()->pixels());
    return {p, p + static_cast<size_t>(kW) * kH * 4};
  }
};

struct FinishCase {
  CompositeMode mode;
  Color32 camera;
  bool fill;
};
void PrintTo(const FinishCase& c, std::ostream* os) {
  *os << "mode " << static_cast<int>(c.mode) << ", camera green " << int{c.camera.g} << (c.fill ? ", a fill" : "");
}

// A finish redoes only the texels its clamp and fill reach, so at every step of the clamp (and
// with a stroke landing halfway) the shown part is byte for byte a whole fresh composite.
class PaintingQuadFinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(PaintingQuadFinishTest, EveryClampStepMatchesAWholeComposite) {
  const FinishCase c = GetParam();
  QuadScene s(c.mode, c.camera);
  ASSERT_EQ(s.quad->mode(), c.mode);
  PaintSparse(s.rng, *s.main, {0, 0, kW, 4}, s.camera);
  PaintSparse(s.rng, *s.main, {8, 27, 32, 3}, s.camera);
  s.quad->MarkTextureDirty(s.main->bounds());
  s.quad->Refresh();
  ASSERT_EQ(s.Shown(), s.Reference());
  if (c.fill) s.quad->material.SetColor(Psc::COLOR_FILL_PROPERTY_NAME, Color32{200, 30, 60, 255}.ToColor());
  for (float clamp : {0.0f, 0.1f, 0.37f, 0.5f, 0.502f, 0.73f, 0.99f, 1.0f}) {
    SCOPED_TRACE(::testing::Message() << "clamp " << clamp);
    if (clamp == 0.73f) {
      // A stroke that lands mid-finish, in a corner nothing had painted.
      PaintRect(s.rng, *s.main, {1, 40, 6, 5}, s.camera);
      s.quad->MarkTextureDirty({1, 40, 6, 5});
    }
    s.quad->material.SetFloat(Psc::FORCE_CLAMP_VALUE_PROPERTY_NAME, clamp);
    s.quad->Refresh();
    ASSERT_EQ(s.Shown(), s.Reference());
  }
}

constexpr Color32 kGreyGreenCamera{255, 128, 255, 3};

INSTANTIATE_TEST_SUITE_P(EveryMode, PaintingQuadFinishTest,
                         ::testing::Values(FinishCase{CompositeMode::None, kNotPainted, true},
                                           FinishCase{CompositeMode::OnlyColor, kNotPainted, true},
                                           FinishCase{CompositeMode::OnlyColor, kNotPainted, false},
                                           FinishCase{CompositeMode::OnlyTexture, kNotPainted, true},
                                           FinishCase{CompositeMode::AlphaToTexture, kNotPainted, true},
                                           FinishCase{CompositeMode::AlphaToTexture, kGreyGreenCamera, true},
                                           FinishCase{CompositeMode::TextureToAlpha, kNotPainted, true},
                                           FinishCase{CompositeMode::TextureToAlpha, kGreyGreenCamera, true},
                                           FinishCase{CompositeMode::TextureToTexture, kNotPainted, true},
                                           FinishCase{CompositeMode::ColorAndTexture, kNotPainted, true},
                                           FinishCase{CompositeMode::ColorAndTexture, kNotPainted, false}));

// Where no fill comes in, a clamp step costs the painted patches' box, not the part; a colour
// part's fill reaches no further than its mask's box and the painting.
TEST(PaintingQuad, ClampStepsRedoOnlyWhatTheyReach) {
  struct Case {
    CompositeMode mode;
    bool fill;
    IntRect composited;
  };
  const IntRect painted{10, 8, 40, 18};
  const Case cases[] = {
      {CompositeMode::None, true, {}},
      {CompositeMode::OnlyTexture, true, painted},
      {CompositeMode::AlphaToTexture, false, painted},
      {CompositeMode::TextureToTexture, false, painted},
      {CompositeMode::OnlyColor, false, painted},
      {CompositeMode::ColorAndTexture, false, painted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    QuadScene s(c.mode, kNotPainted);
    s.quad->Refresh();
    if (c.fill) s.quad->material.SetColor(Psc::COLOR_FILL_PROPERTY_NAME, Color32{200, 30, 60, 255}.ToColor());
    s.quad->material.SetFloat(Psc::FORCE_CLAMP_VALUE_PROPERTY_NAME, 0.5f);
    const IntRect r = s.quad->Refresh();
    EXPECT_TRUE(IntRect::Intersect(r, painted) == r) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_EQ(r.empty(), c.composited.empty());
  }
}

}  // namespace
