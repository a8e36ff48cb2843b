// The brush a child paints with should look about finger-sized on every part. The colouring scene
// zooms each part to fit the screen, so a wide part shrinks the brush and a small one swells it;
// this measures the brush on screen for every part the game ships, with the real scene's camera
// fit and brush on a 1080 x 1920 phone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/SceneCameras.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/coloring/ColoringSceneController.h"
#include "game/coloring/ColoringSceneUIController.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ContentTemplates.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"
#include "game/scenes/ColoringScene.h"
#include "tests/app/AppWorldFixture.h"

namespace {

using namespace game::content;
using GameMechanicsStorage::NewShapeColoring::PaintingCameraController;
using GameMechanicsStorage::NewShapeColoring::PaintingShapeController;

constexpr int kScreenWidth = 1080, kScreenHeight = 1920;
// Thinner than this and a scribble barely marks the part; wider and it floods the outline.
constexpr float kMinBrushPx = 50, kMaxBrushPx = 130;

class BrushOnScreen : public app_test::AppWorldFixture {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    game::RegisterColoringScene();
    world.LoadScene("Coloring");
    Step();
    for (auto* c : world.FindObjectsOfType<SceneCameras>()) cameras = c;
    for (auto* u : world.FindObjectsOfType<ColoringSceneUIController>()) ui = u;
    for (auto* p : world.FindObjectsOfType<PaintingCameraController>(true)) painting = p;
    ASSERT_TRUE(cameras && ui && painting);
    ui->Construct(cameras);
    camera = cameras->MainCamera()->ToolkitCamera();
    ASSERT_NE(camera, nullptr);
  }

  // The brush's width in screen pixels while the scene colours `part`.
  float BrushPixels(PaintingShapeController* part, bool characterMode) {
    auto* quad = part->PaintingMesh();
    const float zoom = ui->MoveMainCamera(quad->transform()->position(), quad->bounds().size());
    // The scene's brush rule: the part's own scale, or the mode's default when it has none.
    const float scale = part->BrushScale();
    const bool unset = std::fabs(scale + 1) <= std::numeric_limits<float>::denorm_min();
    painting->SetBrushSize(unset ? (characterMode ? ColoringSceneController::BRUSH_SIZE_CHARACTER_DEFAULT
                                                  : ColoringSceneController::BRUSH_SIZE_ITEM_DEFAULT)
                                 : scale);
    camera->zoomFactor = zoom;
    const engine::Bounds b = painting->BrushSprite()->bounds();
    const engine::Vec3 left = camera->WorldToScreenPoint(b.center - engine::Vec3{b.extents.x, 0, 0});
    const engine::Vec3 right = camera->WorldToScreenPoint(b.center + engine::Vec3{b.extents.x, 0, 0});
    return std::fabs(right.x - left.x);
  }

  SceneCameras* cameras = nullptr;
  ColoringSceneUIController* ui = nullptr;
  PaintingCameraController* painting = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(BrushOnScreen, EveryPartOfEveryCharacterAndItemGetsAFingerSizedBrush) {
  struct Measured {
    std::string what;
    float px;
  };
  std::vector<Measured> all;
  for (CharacterID c : kCharacters) {
    std::vector<std::pair<engine::GameObject*, bool>> built{{BuildColoringCharacter(c, nullptr), true}};
    for (ItemId i : kItems) built.push_back({BuildColoringItem(c, i, nullptr), false});
    Step();
    for (auto [go, characterMode] : built)
      for (auto* part : go->GetComponentsInChildren<PaintingShapeController>(true)) {
        ASSERT_NE(part->PaintingMesh(), nullptr);
        all.push_back({NameOf(c) + " " + go->name() + "/" + part->transform()->parent()->gameObject()->name(),
                       BrushPixels(part, characterMode)});
      }
  }
  ASSERT_FALSE(all.empty());

  std::ostringstream offenders;
  int count = 0;
  float lo = std::numeric_limits<float>::max(), hi = 0;
  for (const Measured& m : all) {
    lo = std::min(lo, m.px);
    hi = std::max(hi, m.px);
    if (m.px < kMinBrushPx || m.px > kMaxBrushPx) {
      offenders << "\n  " << m.what << ": " << m.px << " px";
      ++count;
    }
  }
  EXPECT_EQ(count, 0) << count << " of " << all.size() << " parts have a brush outside " << kMinBrushPx << "-"
                      << kMaxBrushPx << " px (all range " << lo << "-" << hi << " px):" << offenders.str();
}

}  // namespace
