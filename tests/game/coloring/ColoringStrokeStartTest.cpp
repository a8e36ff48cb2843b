// Over the game's own characters and items, at the zoom the scene fits each part to: a stroke that
// starts on any paintable pixel the screen shows (and no button covers) takes, and paints.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenes/SceneCameras.h"
#include "game/coloring/ColoringSceneUIController.h"
#include "game/content/ContentCatalog.h"
#include "tests/game/coloring/ColoringSceneFixture.h"

namespace coloring_test {
namespace {

using GameMechanicsStorage::NewShapeColoring::PaintingCameraController;

struct Subject {
  CharacterID character;
  DrawMode mode;
  ItemId item;
};

std::string Describe(const Subject& s) {
  return game::content::NameOf(s.character) + (s.mode == DrawMode::Item ? "_" + game::content::NameOf(s.item) : "");
}

void PrintTo(const Subject& s, std::ostream* os) { *os << Describe(s); }

std::vector<Subject> AllSubjects() {
  std::vector<Subject> out;
  for (CharacterID c : game::content::kCharacters) {
    out.push_back({c, DrawMode::Character, ItemId::Item4});
    for (ItemId i : game::content::kItems) out.push_back({c, DrawMode::Item, i});
  }
  return out;
}

// Samples per side of a part's mask.
constexpr int kGrid = 12;
// Frames for the flow to reach a part, a trick animation included.
constexpr int kReachLimit = 1800;

class ColoringStrokeStart : public ColoringSceneFixture, public ::testing::WithParamInterface<Subject> {
 protected:
  // Screen boxes of the furniture, pixels from the bottom-left.
  bool UnderFurniture(engine::Vec2 p) const {
    for (const ColoringKeepClear& k : ui->_keepClear) {
      const Vec3 at = k.at->position();
      const Vec3 a = uiCamera->WorldToScreenPoint({at.x + k.min.x, at.y + k.min.y, at.z});
      const Vec3 b = uiCamera->WorldToScreenPoint({at.x + k.max.x, at.y + k.max.y, at.z});
      if (p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
          p.y <= std::max(a.y, b.y))
        return true;
    }
    return false;
  }

  // Every sampled visible paintable pixel of the current part starts a stroke; the first one
  // stamps into the part's texture.
  void CheckCurrentPart(const std::string& what) {
    PaintingShapeController* part = controller->CurrentPainting();
    PaintingQuad* quad = part->PaintingMesh();
    auto mask = quad->material.GetTexture(PaintingShapeController::MASK_TEXTURE_PROPERTY_NAME);
    ASSERT_TRUE(mask) << what;
    PaintingCameraController* painting = controller->_paintingCamera;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    int sampled = 0, dead = 0;
    std::string examples;
    bool strokeChecked = false;
    for (int gy = 0; gy < kGrid; ++gy)
      for (int gx = 0; gx < kGrid; ++gx) {
        const int x = (2 * gx + 1) * mask->width() / (2 * kGrid);
        const int y = (2 * gy + 1) * mask->height() / (2 * kGrid);
        if (mask->GetPixel(x, y).a == 0) continue;
        // Row 0 of the mask is the quad's bottom edge.
        const Vec3 world = quad->transform()->TransformPoint(
            {(x + 0.5f) / mask->width() - 0.5f, (y + 0.5f) / mask->height() - 0.5f, 0});
        const engine::Vec2 screen = mainCamera->WorldToScreenPoint(world).xy();
        if (screen.x < 0 || screen.y < 0 || screen.x >= width || screen.y >= height || UnderFurniture(screen)) continue;
        ++sampled;
        painting->StartInput({screen.x, screen.y, 0});
        if (!painting->DragingActive()) {
          if (++dead <= 3) examples += " texel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
          continue;
        }
        if (!strokeChecked) {
          strokeChecked = true;
          const engine::PixelBuffer before = painting->RenderTextureOf(quad)->pixels;
          painting->ProcessInput({screen.x + width * 0.05f, screen.y, 0});
          EXPECT_FALSE(painting->RenderTextureOf(quad)->pixels == before)
              << what << ": a stroke from texel (" << x << ", " << y << ") stamps nothing";
        }
        painting->EndInput({screen.x, screen.y, 0});
      }
    EXPECT_GT(sampled, 0) << what << ": no paintable pixel on screen";
    EXPECT_EQ(dead, 0) << what << ": " << dead << " of " << sampled << " sampled paintable pixels start no stroke,"
                       << examples;
  }

  SceneCameras* cameras = nullptr;
  engine::Camera* mainCamera = nullptr;
  engine::Camera* uiCamera = nullptr;
  ColoringSceneUIController* ui = nullptr;
};

TEST_P(ColoringStrokeStart, EveryVisiblePaintablePixelOfEveryPartStartsAStroke) {
  const Subject s = GetParam();
  OpenContent(s.mode, s.character, s.item);
  cameras = world.FindObjectOfType<SceneCameras>();
  ui = world.FindObjectOfType<ColoringSceneUIController>();
  ASSERT_TRUE(cameras && ui);
  mainCamera = cameras->MainCamera()->ToolkitCamera();
  uiCamera = cameras->UiCamera()->Camera();
  const std::vector<PaintingShapeController*> parts = Parts();
  ASSERT_FALSE(parts.empty()) << Describe(s);
  for (PaintingShapeController* part : parts) {
    const std::string what = Describe(s) + "/" + part->transform()->parent()->gameObject()->name();
    ASSERT_GT(FramesUntilCurrent(part, kReachLimit), 0) << what << " never became the current part";
    // The camera's move onto the part takes 0.5 s.
    Seconds(ColoringSceneUIController::TranslationTime + 0.1);
    CheckCurrentPart(what);
    FinishCurrentPart();
  }
}

INSTANTIATE_TEST_SUITE_P(Content, ColoringStrokeStart, ::testing::ValuesIn(AllSubjects()),
                         [](const ::testing::TestParamInfo<Subject>& info) { return Describe(info.param); });

}  // namespace
}  // namespace coloring_test
