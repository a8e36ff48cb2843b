#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>

#include "app/files/FileManager.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/paint/CoverageMask.h"
#include "engine/paint/ReadBack.h"
#include "engine/render/Png.h"
#include "engine/storage/DataFolder.h"
#include "game/painting/PaintingSave.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/game/painting/PaintingFixture.h"

namespace paintingtest {
namespace {

namespace fs = std::filesystem;
using Common::Utils::FileManager;

constexpr float kWholePartBrush = 3.0f;  // wider than the part: one short stroke covers it

class PaintingShapeControllerTest : public PaintingFixture {
 protected:
  void SetUp() override {
    PaintingFixture::SetUp();
    engine::DataFolder::SetPath(dataDir.path());
  }
  // Everything the part can be painted, in one stroke.
  void PaintWholePart() {
    controller->SetBrushSize(kWholePartBrush);
    Stroke({{-0.1f, 0}, {0.1f, 0}});
    controller->SetBrushSize(kBrushSize);
  }
  PaintingRenderTexture& Target() { return *controller->RenderTextureOf(part->PaintingMesh()); }
  // Paints a rectangle straight into the render texture and marks it, as the painting camera does.
  void PaintTarget(Color32 c, engine::IntRect r) {
    Target().pixels.Fill(c, r);
    Target().MarkDirty(r);
  }
  // Seconds of frames with no touch.
  void Idle(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

  test_support::TempFolder dataDir{"painting"};
  test_support::LogCapture logged{engine::LogLevel::Warning};
};

TEST_F(PaintingShapeControllerTest, StrokeShowsOnThePartThroughItsMask) {
  // Left half paintable.
  engine::PixelBuffer mask(kPartSide, kPartSide);
  mask.Fill({255, 255, 255, 255}, {0, 0, kPartSide / 2, kPartSide});
  Build(std::move(mask));
  Stroke({{-0.9f, 0}, {0.9f, 0}});
  PaintingQuad* quad = part->PaintingMesh();
  quad->Refresh();
  ASSERT_TRUE(quad->screenTexture());
  Color32 left = quad->screenTexture()->GetPixel(50, 100), right = quad->screenTexture()->GetPixel(150, 100);
  EXPECT_EQ(left, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(right.a, 0);
  // The painted half counts fully; the other half isn't paintable.
  EXPECT_EQ(part->CheckPixelsCount(), kPartSide * kPartSide / 2.0f);
}

// The material's line says which part and which keyword, not a bare keyword.
TEST_F(PaintingShapeControllerTest, TheMaterialLineNamesThePartAndItsKeyword) {
  test_support::LogCapture info{engine::LogLevel::Info};
  engine::PixelBuffer mask(kPartSide, kPartSide);
  mask.Fill({255, 255, 255, 255}, {0, 0, kPartSide, kPartSide});
  Build(std::move(mask));
  const std::string expected =
      "PaintingShapeController: part '" + part->gameObject()->name() + "' paints with shader keyword ";
  EXPECT_GE(info.Count(expected), 1) << info.Text();
  for (const std::string& line : info.Lines()) EXPECT_NE(line.rfind("ONLY_", 0), 0u) << line;
}

TEST_F(PaintingShapeControllerTest, CoverageCountsEachTexelOnceAndNeverFalls) {
  Build();
  Stroke({{-0.5f, 0}, {0.5f, 0}});
  const float once = part->CurrentProgress();
  EXPECT_NEAR(once, PaintedTexels() / part->CheckPixelsCount(), 1e-6f);
  Stroke({{-0.5f, 0}, {0.5f, 0}});  // the same texels again, give or take the brush's turn at the rim
  EXPECT_NEAR(part->CurrentProgress(), PaintedTexels() / part->CheckPixelsCount(), 1e-6f);
  EXPECT_LT(part->CurrentProgress(), once * 1.5f);
  brushSprite->color = part->_notPaintedColor;  // painting "back" to not painted
  brushSprite->color.a = 1;
  Stroke({{-0.5f, 0}, {0.5f, 0}});
  EXPECT_GE(part->CurrentProgress(), once);
  PaintWholePart();
  EXPECT_FLOAT_EQ(part->CurrentProgress(), 1.0f);
}

// Pure colours that share a channel with the not-painted white must count too.
class PureColourTest : public PaintingShapeControllerTest, public ::testing::WithParamInterface<engine::Color> {};

TEST_P(PureColourTest, StrokeCounts) {
  Build();
  brushSprite->color = GetParam();
  Stroke({{-0.5f, 0}, {0.5f, 0}});
  EXPECT_GT(part->CurrentProgress(), 0.02f);
  EXPECT_NEAR(part->CurrentProgress(), PaintedTexels() / part->CheckPixelsCount(), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(RedYellowBlueWhite, PureColourTest,
                         ::testing::Values(engine::Color(1, 0, 0), engine::Color(1, 1, 0), engine::Color(0, 0, 1),
                                           engine::Color(1, 1, 1)));

// In the modes that paint by green, green 49 counts and 50 does not.
TEST_F(PaintingShapeControllerTest, GreenModesCountGreenBelowFifty) {
  for (PaintingShapeMode mode : {PaintingShapeMode::AlphaToTexture, PaintingShapeMode::TextureToAlpha}) {
    world.~World();
    new (&world) engine::World();
    engine::Input::Install(world);
    Build(FullMask(kPartSide, kPartSide), false);
    part->_mode = mode;
    part->Init(controller);
    part->StartGameplay();
    PaintTarget({255, 50, 255, 255}, Target().pixels.bounds());
    PaintTarget({255, 49, 255, 255}, {0, 0, kPartSide, 10});
    part->UpdateGameplayProgress();
    EXPECT_FLOAT_EQ(part->CurrentProgress(), 10.0f / kPartSide) << static_cast<int>(mode);
  }
}

// Stroke ends read and count only what changed since the last check: after every one of many
// random strokes (any colour and size, some running off the part or its mask) the flags, the
// count and the progress buffer the picture is saved from are what a full read-back and a full
// scan of the same painting give.
class PartialCheckTest : public PaintingShapeControllerTest, public ::testing::WithParamInterface<PaintingShapeMode> {};

TEST_P(PartialCheckTest, MatchesAFullScanAfterEveryStroke) {
  engine::PixelBuffer mask(kPartSide, kPartSide);
  mask.Fill({255, 255, 255, 255}, {0, 0, kPartSide * 3 / 4, kPartSide});
  mask.Fill({0, 0, 0, 0}, {40, 60, 30, 50});
  Build(mask, false);
  part->_mode = GetParam();
  part->_autoCompletion = false;
  part->Init(controller);
  part->StartGameplay();
  const engine::PaintedTest test = engine::PaintedTestFor(GetParam());
  const Color32 notPainted = Color32::From(part->_notPaintedColor);
  engine::CoverageMask reference = engine::CoverageMask::Build(mask, kPartSide, kPartSide);
  int referenceCount = 0;
  std::mt19937 rng(GetParam() == PaintingShapeMode::OnlyColor ? 5 : 6);
  // A stroke starts on the part (or it is no stroke) and may run off it.
  std::uniform_real_distribution<float> start(-0.9f, 0.9f), at(-1.3f, 1.3f), size(0.03f, 0.4f), channel(0, 1);
  for (int stroke = 0; stroke < 25; ++stroke) {
    SCOPED_TRACE(::testing::Message() << "stroke " << stroke);
    controller->SetBrushSize(size(rng));
    brushSprite->color = engine::Color(channel(rng), channel(rng), channel(rng), 1);
    std::vector<Vec2> points{{start(rng), start(rng)}};
    for (int i = 0; i < 3; ++i) points.push_back({at(rng), at(rng)});
    Stroke(points);
    engine::PixelBuffer full;
    ASSERT_TRUE(engine::ReadBack(Target().pixels, full));
    referenceCount += reference.CountPainted(full, test, notPainted, static_cast<int>(part->COLOR_DELTA_32));
    ASSERT_EQ(part->ProgressCheck().flags(), reference.flags());
    EXPECT_FLOAT_EQ(part->CurrentProgress(), static_cast<float>(referenceCount) / part->CheckPixelsCount());
    const engine::PixelBuffer& progress = part->ProgressTexture();
    ASSERT_TRUE(progress.SameSize(full));
    for (int y = 0; y < kPartSide; ++y)
      ASSERT_EQ(std::memcmp(progress.row(y), full.row(y), static_cast<size_t>(kPartSide) * 4), 0) << "row " << y;
  }
  EXPECT_GT(referenceCount, 0);
}

INSTANTIATE_TEST_SUITE_P(ChannelAndGreenTests, PartialCheckTest,
                         ::testing::Values(PaintingShapeMode::OnlyColor, PaintingShapeMode::AlphaToTexture));

// A part whose textures are scaled takes its flags from the mask sampled at the scaled size.
class ScaledMaskTest : public PaintingShapeControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScaledMaskTest, FlagsFollowTheScaledTextures) {
  engine::PixelBuffer mask(kPartSide, kPartSide);
  mask.Fill({255, 255, 255, 255}, {0, 0, kPartSide / 2, kPartSide});  // left half paintable
  Build(std::move(mask), false);
  part->_scaleCoef = GetParam();
  part->Awake();  // sizes follow the coefficient set after creation
  part->Init(controller);
  part->StartGameplay();
  const TextureSize scaled = part->SizeScaled();
  EXPECT_EQ(scaled.width, static_cast<int>(std::nearbyint(kPartSide * GetParam())));
  EXPECT_EQ(part->TotalPixelsCount(), scaled.width * scaled.height);
  EXPECT_EQ(part->CheckPixelsCount(), static_cast<float>(scaled.width / 2 * scaled.height));
  EXPECT_EQ(Target().pixels.width(), scaled.width);
  PaintWholePart();
  EXPECT_FLOAT_EQ(part->CurrentProgress(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Coefficients, ScaledMaskTest, ::testing::Values(0.5f, 1.5f));

class FinishTest : public PaintingShapeControllerTest {
 protected:
  void SetUp() override {
    PaintingShapeControllerTest::SetUp();
    Build(FullMask(kPartSide, kPartSide), false);
    part->_completeFxDelay = 0.5f;
    part->_savePath = "Paintings/Test/Part.png";
    part->Init(controller);
    part->StartGameplay();
    part->OnPreComplete.Add([this] { ++preCompletes; });
    part->OnComplete.Add([this] { ++completes; });
  }
  int preCompletes = 0, completes = 0;
};

TEST_F(FinishTest, FinishesAfterTheIdleTimeoutAboveEightyPercent) {
  PaintWholePart();
  EXPECT_EQ(preCompletes, 1);
  Idle(part->_winTimeout - 0.1);
  EXPECT_TRUE(paintCamera->gameObject()->activeSelf());
  Idle(0.2);
  EXPECT_FALSE(paintCamera->gameObject()->activeSelf());
  EXPECT_TRUE(part->IsComplete());
  EXPECT_EQ(completes, 0);  // the finishing effect runs first
  Idle(part->_completeFxDelay + 0.1);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(part->PaintingMesh()->material.GetFloat(PaintingShapeController::FORCE_CLAMP_VALUE_PROPERTY_NAME), 1);
  EXPECT_TRUE(FileManager::IsFileExists(part->_savePath));
  Idle(3);
  EXPECT_EQ(completes, 1);
}

TEST_F(FinishTest, AFinishedPartFreesItsReadBackBuffersAndKeepsWhatItShows) {
  PaintWholePart();
  const engine::PixelBuffer shown = *part->ColoringTexture();
  const float progress = part->CurrentProgress();
  ASSERT_FALSE(part->ProgressTexture().empty());
  part->ForceFinish();
  Idle(part->_completeFxDelay + 0.1);
  ASSERT_EQ(completes, 1);
  EXPECT_TRUE(part->ProgressTexture().empty());
  EXPECT_TRUE(part->ProgressCheck().empty());
  EXPECT_EQ(*part->ColoringTexture(), shown);
  // Frames after the finish count nothing and change nothing.
  Idle(1);
  EXPECT_FLOAT_EQ(part->CurrentProgress(), progress);
  EXPECT_TRUE(part->IsComplete());
}

TEST_F(FinishTest, APartBelowEightyPercentNeverFinishes) {
  Stroke({{-0.5f, 0}, {0.5f, 0}});
  ASSERT_LT(part->CurrentProgress(), 0.8f);
  Idle(10);
  EXPECT_EQ(preCompletes, 0);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(paintCamera->gameObject()->activeSelf());
}

// Any touch anywhere, or an open popup, during the wait starts it again.
TEST_F(FinishTest, TouchOrPopupDuringTheWaitStartsItAgain) {
  PaintWholePart();
  Idle(2);
  Press({4, 4});  // off the part
  Step(30);
  Release();
  Idle(2);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(paintCamera->gameObject()->activeSelf());
  popups.open = true;
  Idle(1);
  popups.open = false;
  Idle(2);
  EXPECT_TRUE(paintCamera->gameObject()->activeSelf());
  Idle(0.6);
  EXPECT_FALSE(paintCamera->gameObject()->activeSelf());
}

TEST_F(FinishTest, TheSavedPictureHoldsAStrokeNotYetReadBack) {
  PaintWholePart();
  // Stamped straight into the render texture, never read back.
  PaintTarget({0, 0, 255, 255}, {0, 0, 20, 20});
  part->ForceFinish();
  Idle(part->_completeFxDelay + 0.1);
  ASSERT_EQ(completes, 1);
  std::vector<Color32> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::Png::ReadFile(FileManager::GetFileFullPath(part->_savePath), px, w, h));
  EXPECT_EQ(px[0], (Color32{0, 0, 255, 255}));
}

// A part the child left at 80 %: red mostly, a blue patch, a gap; the right quarter is outside
// the mask. Its outline, line art and a detail hang on it.
class FinishedLookTest : public PaintingShapeControllerTest {
 protected:
  static constexpr int kInside = kPartSide * 3 / 4;
  static constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

  void SetUp() override {
    PaintingShapeControllerTest::SetUp();
    beforeFirstFrame = [this] {
      outline = AddSprite("Outline");
      lineArt = AddSprite("LineArt");
      detail = AddSprite("Detail");
      part->_outlineSprites = {outline};
      part->_lineArtSprites = {lineArt};
      part->_detailSprites = {detail};
    };
    engine::PixelBuffer mask(kPartSide, kPartSide);
    mask.Fill({255, 255, 255, 255}, {0, 0, kInside, kPartSide});
    Build(std::move(mask), false);
    part->_completeFxDelay = 0.5f;
    part->_savePath = "Paintings/Test/Part.png";
    part->Init(controller);
    part->StartGameplay();
  }
  engine::SpriteRenderer* AddSprite(const std::string& name) {
    auto* s = world.CreateGameObject(name, part->transform())->AddComponent<engine::SpriteRenderer>();
    s->sprite = HardDisc();
    return s;
  }
  // Paints straight into the render texture, as strokes would, and finishes.
  void PaintAndFinish() {
    PaintTarget(kRed, {0, 0, kInside, kPartSide * 7 / 10});
    PaintTarget(kBlue, {0, kPartSide * 7 / 10, kInside / 2, kPartSide / 10});
    part->ForceFinish();
    Idle(part->_completeFxDelay + 0.1);
  }
  const Color32 notPainted() const { return Color32::From(part->_notPaintedColor); }

  engine::SpriteRenderer *outline = nullptr, *lineArt = nullptr, *detail = nullptr;
};

TEST_F(FinishedLookTest, TheShownPartHasNoGapLeftButTheSavedPictureDoes) {
  PaintAndFinish();
  PaintingQuad* quad = part->PaintingMesh();
  quad->Refresh();
  const engine::Texture& shown = *quad->screenTexture();
  ASSERT_EQ(shown.width(), kPartSide);
  int gaps = 0;
  for (int y = 0; y < kPartSide; ++y)
    for (int x = 0; x < kPartSide; ++x) {
      const Color32 c = shown.GetPixel(x, y);
      if (x >= kInside) {
        ASSERT_EQ(c.a, 0) << "outside the mask at " << x << "," << y;
        continue;
      }
      ASSERT_EQ(c.a, 255) << x << "," << y;
      const Color32 painted = Target().pixels.GetPixel(x, y);
      if (painted == notPainted()) {
        ++gaps;
        ASSERT_EQ(c, kRed) << "a gap takes the most used colour, at " << x << "," << y;
      } else {
        ASSERT_EQ(c, painted) << x << "," << y;
      }
    }
  EXPECT_GT(gaps, 0);

  std::vector<Color32> saved;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::Png::ReadFile(FileManager::GetFileFullPath(part->_savePath), saved, w, h));
  ASSERT_EQ(w, kPartSide);
  EXPECT_EQ(saved[static_cast<size_t>(kPartSide - 1) * w], notPainted()) << "the gap is saved as it was";
  EXPECT_EQ(saved[0], kRed);
  EXPECT_EQ(saved[static_cast<size_t>(kPartSide * 7 / 10) * w], kBlue);

  // Shown again from the file (the interaction scene), the part looks finished too.
  PaintingShapeController* again =
      AddPart("Again", *part->PaintingMesh()->material.GetTexture(PaintingShapeController::MASK_TEXTURE_PROPERTY_NAME),
              {0, 3, 0});
  again->_savePath = part->_savePath;
  again->SetAutoLoadAtStart(true);
  Step();
  again->PaintingMesh()->Refresh();
  EXPECT_EQ(again->PaintingMesh()->screenTexture()->GetPixel(0, kPartSide - 1), kRed);
  EXPECT_EQ(again->PaintingMesh()->screenTexture()->GetPixel(kInside, 0).a, 0);
}

TEST_F(FinishedLookTest, NothingPaintedLeavesTheGapsAsTheyAre) {
  part->ForceFinish();
  Idle(part->_completeFxDelay + 0.1);
  part->PaintingMesh()->Refresh();
  EXPECT_EQ(part->PaintingMesh()->screenTexture()->GetPixel(0, 0), notPainted());
}

// The line art takes over from the fading outline, so a finished part keeps its lines; a detail
// hides while its part waits its turn and comes back when the part is coloured.
TEST_F(FinishedLookTest, LineArtShowsOnceFinishedAndDetailsWaitWithTheirPart) {
  EXPECT_FLOAT_EQ(lineArt->color.a, 0);
  EXPECT_FLOAT_EQ(outline->color.a, PaintingShapeController::kOutlineColoringAlpha);
  part->Prepeare();
  Idle(PaintingShapeController::kFadeTime + 0.05);
  EXPECT_FLOAT_EQ(detail->color.a, 0);
  part->StartGameplay();
  Idle(PaintingShapeController::kFadeTime + 0.05);
  EXPECT_FLOAT_EQ(detail->color.a, 1);
  EXPECT_FLOAT_EQ(lineArt->color.a, 0);
  PaintAndFinish();
  EXPECT_FLOAT_EQ(outline->color.a, 0);
  EXPECT_FLOAT_EQ(lineArt->color.a, 1);
  EXPECT_FLOAT_EQ(detail->color.a, 1);
}

TEST_F(PaintingShapeControllerTest, SaveThenLoadGivesThePaintedPixelsBackExactly) {
  Build(FullMask(kPartSide, kPartSide), false);
  part->_savePath = "Paintings/Test/Part.png";
  part->Init(controller);
  part->StartGameplay();
  brushSprite->color = engine::Color(0.2f, 0.6f, 0.9f, 0.7f);  // a translucent stroke keeps odd alphas
  Stroke({{-0.6f, -0.3f}, {0.6f, 0.4f}});
  part->Save();
  engine::BackgroundJobs::Current().WaitIdle();
  std::vector<Color32> saved;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::Png::ReadFile(FileManager::GetFileFullPath(part->_savePath), saved, w, h));
  ASSERT_EQ(w, kPartSide);
  ASSERT_EQ(h, kPartSide);
  const engine::PixelBuffer& painted = Target().pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(saved[static_cast<size_t>(y) * w + x], painted.GetPixel(x, y)) << x << "," << y;

  // Another part with that path shows the saved picture.
  PaintingShapeController* other = AddPart("Other", FullMask(kPartSide, kPartSide), {0, 3, 0});
  other->_savePath = part->_savePath;
  Step();
  other->LoadToTexture();
  EXPECT_EQ(*other->ColoringTexture(), painted);
}

TEST_F(PaintingShapeControllerTest, EmptySavePathWritesNothing) {
  Build();
  PaintWholePart();
  part->Save();
  EXPECT_FALSE(fs::exists(FileManager::CacheFolderPath() + "/Paintings"));
  std::error_code ec;
  EXPECT_TRUE(fs::is_empty(FileManager::CacheFolderPath(), ec));
}

TEST_F(PaintingShapeControllerTest, MissingOrBrokenFileGivesTheDefaultAndChangesNothing) {
  Build();
  part->_savePath = "Paintings/Test/Part.png";
  auto before = part->ColoringTexture();
  EXPECT_EQ(part->Load(kPartSide, kPartSide), nullptr);
  part->LoadToTexture();
  EXPECT_EQ(part->ColoringTexture(), before);

  part->_defaultTexture = engine::Texture::Create(4, 4, {1, 2, 3, 4});
  EXPECT_EQ(part->Load(kPartSide, kPartSide), part->_defaultTexture);

  const std::vector<std::vector<uint8_t>> broken = {
      {1, 2, 3},
      // A PNG header claiming 100000 x 100000 pixels.
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,    13,
       'I',  'H', 'D', 'R', 0,    1,    0x86, 0xA0, 0, 1, 0x86, 0xA0},
  };
  for (const auto& bytes : broken) {
    ASSERT_TRUE(FileManager::SaveBytes(part->_savePath, bytes));
    logged.clear();
    EXPECT_EQ(part->Load(kPartSide, kPartSide), part->_defaultTexture);
    EXPECT_TRUE(logged.Contains(part->_savePath)) << logged.Text();
  }
}

TEST_F(PaintingShapeControllerTest, APictureOfAnotherSizeIsRefusedBeforeDecodingAndSaysWhy) {
  Build();
  part->_savePath = "Paintings/Test/Part.png";
  part->_defaultTexture = engine::Texture::Create(4, 4, {1, 2, 3, 4});
  const auto before = part->ColoringTexture();
  // A valid, small PNG one texel too wide for this part.
  std::vector<Color32> grey(static_cast<size_t>(kPartSide + 1) * kPartSide, Color32(128, 128, 128, 255));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(engine::Png::Encode(grey.data(), kPartSide + 1, kPartSide, bytes));
  ASSERT_TRUE(FileManager::SaveBytes(part->_savePath, bytes));

  logged.clear();
  EXPECT_EQ(part->Load(kPartSide, kPartSide), part->_defaultTexture);
  const std::string found = std::to_string(kPartSide + 1) + "x" + std::to_string(kPartSide);
  const std::string expected = std::to_string(kPartSide) + "x" + std::to_string(kPartSide);
  EXPECT_TRUE(logged.Contains(part->_savePath)) << logged.Text();
  EXPECT_TRUE(logged.Contains(found)) << logged.Text();
  EXPECT_TRUE(logged.Contains("expected " + expected)) << logged.Text();

  // The part keeps what it shows rather than a stretched picture.
  part->_defaultTexture = nullptr;
  part->LoadToTexture();
  EXPECT_EQ(part->ColoringTexture(), before);
}

TEST_F(PaintingShapeControllerTest, SetAlphaAtOnceOrOverTime) {
  Build();
  const char* alpha = PaintingShapeController::FORCE_ALPHA_VALUE_PROPERTY_NAME;
  PaintingMaterial& m = part->PaintingMesh()->material;
  EXPECT_FALSE(part->SetAlpha(0.5f, 0).has_value());
  EXPECT_FLOAT_EQ(m.GetFloat(alpha), 0.5f);
  auto tween = part->SetAlpha(1, 0.5f);
  ASSERT_TRUE(tween.has_value());
  EXPECT_FLOAT_EQ(m.GetFloat(alpha), 0.5f);
  Idle(0.6);
  EXPECT_FLOAT_EQ(m.GetFloat(alpha), 1);
}

TEST_F(PaintingShapeControllerTest, PeriodicCheckCountsWithoutAStrokeOnlyWhenAPeriodIsSet) {
  for (float period : {0.0f, 0.5f}) {
    world.~World();
    new (&world) engine::World();
    engine::Input::Install(world);
    Build(FullMask(kPartSide, kPartSide), false);
    part->_checkProgressPeriod = period;
    part->Init(controller);
    part->StartGameplay();
    PaintTarget({0, 0, 0, 255}, {0, 0, kPartSide, kPartSide / 2});
    Idle(1.1);
    EXPECT_FLOAT_EQ(part->CurrentProgress(), period > 0 ? 0.5f : 0.0f) << period;
  }
}

TEST_F(PaintingShapeControllerTest, MaterialGetsTheModesKeywordAlone) {
  Build(FullMask(kPartSide, kPartSide), false);
  part->_mode = PaintingShapeMode::TextureToTexture;
  part->Init(controller);
  const PaintingMaterial& m = part->PaintingMesh()->material;
  EXPECT_EQ(m.enabledKeywords(), (std::set<std::string>{"TEXTURE_TO_TEXTURE"}));
  EXPECT_EQ(m.GetColor("_ColorCamera"), part->_notPaintedColor);
  EXPECT_EQ(m.GetColor("_ColorDefault"), part->_notPaintedColor);
  EXPECT_EQ(m.GetColor("_ColorTex"), part->_textureColor);
  EXPECT_EQ(m.mainTexture(), part->ColoringTexture());
  part->_mode = PaintingShapeMode::None;
  part->Init(controller);
  EXPECT_TRUE(m.enabledKeywords().empty());
}

// The saving of a finished part, with the worker held at a gate so each step of the hand-off
// can be seen: the main thread's copy, the worker's write, the completion after it.
class SaveTest : public FinishTest {
 protected:
  static constexpr const char* kSavePath = "Paintings/Test/Part.png";  // the finish test's
  void HoldTheWorker() {
    gate = std::promise<void>();
    engine::BackgroundJobs::Current().Run([opened = gate.get_future().share()] { opened.wait(); });
  }
  void ReleaseTheWorker() { gate.set_value(); }
  std::string File() const { return FileManager::GetFileFullPath(kSavePath); }
  // The saved picture, which must be the painted one texel for texel.
  void ExpectSavedIs(const engine::PixelBuffer& painted) {
    std::vector<Color32> saved;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Png::ReadFile(File(), saved, w, h));
    ASSERT_EQ(w, painted.width());
    ASSERT_EQ(h, painted.height());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(saved[static_cast<size_t>(y) * w + x], painted.GetPixel(x, y)) << x << "," << y;
  }
  std::promise<void> gate;
};

TEST_F(SaveTest, ThePartCompletesOnlyOnceItsPictureIsWritten) {
  brushSprite->color = engine::Color(0.2f, 0.6f, 0.9f, 0.7f);
  PaintWholePart();
  const engine::PixelBuffer painted = part->ProgressTexture();
  bool fileThereAtComplete = false;
  part->OnComplete.Add([&] { fileThereAtComplete = fs::exists(File()); });
  HoldTheWorker();
  part->Complete();
  EXPECT_TRUE(part->ProgressTexture().empty()) << "the job took its own copy";
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(fs::exists(File()));
  ReleaseTheWorker();
  Step();
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(fileThereAtComplete);
  ExpectSavedIs(painted);
  Step(3);
  EXPECT_EQ(completes, 1);
}

// A scene change can take the part away while its picture is still being encoded.
TEST_F(SaveTest, APartDestroyedBeforeItsSaveIsWrittenStillGetsItsFile) {
  PaintWholePart();
  const engine::PixelBuffer painted = part->ProgressTexture();
  HoldTheWorker();
  part->Complete();
  // Gone at once: a stepped frame would wait for the held worker.
  world.DestroyImmediate(part->gameObject());
  ReleaseTheWorker();
  Step(2);
  EXPECT_EQ(completes, 0);
  ExpectSavedIs(painted);
}

// Nothing in the file depends on when or where it was written: the same picture saved twice is
// the same bytes, as two runs with the same seed must save the same files.
TEST_F(SaveTest, SavingTheSamePictureAgainWritesTheSameBytes) {
  Stroke({{-0.6f, -0.3f}, {0.6f, 0.4f}});
  std::vector<std::vector<uint8_t>> files;
  for (int save = 0; save < 2; ++save) {
    part->Save();
    Step();
    files.push_back(FileManager::LoadBytes(part->_savePath));
    ASSERT_FALSE(files.back().empty());
    FileManager::DeleteFile(part->_savePath);
  }
  EXPECT_EQ(files[0], files[1]);
}

TEST_F(SaveTest, AFailedSaveKeepsTheEarlierFileSaysWhyAndStillCompletesThePart) {
  PaintWholePart();
  part->Save();
  Step();
  const std::vector<uint8_t> earlier = FileManager::LoadBytes(part->_savePath);
  ASSERT_FALSE(earlier.empty());

  // A picture the encoder cannot take.
  logged.clear();
  EXPECT_FALSE((PaintingSave{engine::PixelBuffer(), File(), "Part"}.Write()));
  EXPECT_TRUE(logged.Contains("cannot encode 'Part'")) << logged.Text();
  EXPECT_EQ(FileManager::LoadBytes(part->_savePath), earlier);

  // A file that cannot be replaced: its folder is a file.
  logged.clear();
  const std::string blocked = FileManager::GetFileFullPath("Paintings/Test/Part.png/Inside.png");
  EXPECT_FALSE((PaintingSave{part->ProgressTexture(), blocked, "Part"}.Write()));
  EXPECT_TRUE(logged.Contains("cannot write 'Part'")) << logged.Text();
  EXPECT_EQ(FileManager::LoadBytes(part->_savePath), earlier);

  // The part finishes even when its save fails.
  part->_savePath = "Paintings/Test/Part.png/Inside.png";
  logged.clear();
  part->Complete();
  Step();
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(logged.Contains("cannot write")) << logged.Text();
  EXPECT_EQ(FileManager::LoadBytes("Paintings/Test/Part.png"), earlier);
}

}  // namespace
}  // namespace paintingtest
