// Frame cost of painting a 1024 x 1024 texel part through the painting components: one frame's
// stroke move (its stamps, each copied to the part) plus the part's composite and texture copy of
// what changed, at a calm move and at a fast flick at high zoom; and the stroke end's read-back
// and coverage count, of a stroke's rectangle beside the whole part.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/scenes/SceneCameras.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/painting/PaintCamera.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"

using namespace GameMechanicsStorage::NewShapeColoring;
using engine::Vec3;

namespace {

constexpr int kPartSide = 1024;
constexpr float kPartWorldSide = 4.0f;
constexpr int kScreen = 1024;
constexpr int kBrushSpriteSide = 128;
constexpr float kBrushSize = 0.29f;  // a character's brush

std::shared_ptr<engine::Sprite> SoftDisc() {
  auto tex = engine::Texture::Create(kBrushSpriteSide, kBrushSpriteSide);
  for (int y = 0; y < kBrushSpriteSide; ++y)
    for (int x = 0; x < kBrushSpriteSide; ++x) {
      float dx = (x + 0.5f) / kBrushSpriteSide * 2 - 1, dy = (y + 0.5f) / kBrushSpriteSide * 2 - 1;
      tex->SetPixel(x, y, {255, 255, 255, engine::ToByte((1 - std::sqrt(dx * dx + dy * dy)) * 8)});
    }
  return engine::Sprite::Create(tex, {0.5f, 0.5f}, kBrushSpriteSide);
}

struct PaintingScene {
  engine::World world;
  engine::Camera* camera = nullptr;
  PaintingCameraController* controller = nullptr;
  PaintingShapeController* part = nullptr;

  explicit PaintingScene(float zoom) {
    engine::Screen::SetSize(kScreen, kScreen);
    world.BeginDeferAwake();
    auto* camObj = world.CreateGameObject("Main Camera");
    camObj->transform()->SetPosition({0, 0, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->zoomFactor = zoom;
    auto* cameras = world.CreateGameObject("Cameras")->AddComponent<SceneCameras>();
    cameras->_mainCamera = BaseSceneCamera(camera);
    auto* paintCamObj = world.CreateGameObject("Painting Camera");
    paintCamObj->transform()->SetPosition({0, 0, -10});
    auto* paintCam = paintCamObj->AddComponent<PaintCamera>();
    paintCamObj->SetActive(false);
    auto* painting = world.CreateGameObject("Painting");
    auto* brush = world.CreateGameObject("Brush", painting->transform());
    auto* sprite = world.CreateGameObject("BrushSprite", brush->transform())->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = SoftDisc();
    sprite->color = engine::Color(0.9f, 0.2f, 0.4f, 1);
    sprite->SetEnabled(false);
    paintCam->drawnSprite = sprite;
    controller = painting->AddComponent<PaintingCameraController>();
    controller->_paintingCamera = paintCam;
    controller->_brush = brush->transform();
    controller->_brushSprite = sprite;
    controller->Construct(cameras, nullptr, nullptr);

    auto* go = world.CreateGameObject("Part");
    go->SetTag(PaintingCameraController::FigureTag);
    go->AddComponent<engine::BoxCollider>()->size = {kPartWorldSide, kPartWorldSide, 0.2f};
    auto* quadObj = world.CreateGameObject("Quad", go->transform());
    quadObj->transform()->SetLocalScale({kPartWorldSide, kPartWorldSide, 1});
    auto* quad = quadObj->AddComponent<PaintingQuad>();
    auto mask = std::make_shared<engine::PixelBuffer>(kPartSide, kPartSide);
    mask->Fill({255, 255, 255, 255});
    quad->material.SetTexture(PaintingShapeController::MASK_TEXTURE_PROPERTY_NAME, mask);
    part = go->AddComponent<PaintingShapeController>();
    part->_paintingMesh = quad;
    world.EndDeferAwake();
    controller->SetBrushSize(kBrushSize);
    part->Init(controller);
    part->StartGameplay();
    part->PaintingMesh()->Refresh();
  }
  Vec3 Screen(float x, float y) const { return camera->WorldToScreenPoint({x, y, 0}); }
};

// One frame of a stroke moving `move` screen-independent world units (times 1 / zoom) back and
// forth across the part, with the composite and copy of the changed rectangle.
void BM_StrokeFrame(benchmark::State& state) {
  const float zoom = static_cast<float>(state.range(0)) / 10.0f;
  const float move = static_cast<float>(state.range(1)) / 100.0f / zoom;
  PaintingScene scene(zoom);
  const float half = kPartWorldSide / 2 / zoom * 0.8f;
  scene.controller->StartInput(scene.Screen(-half, 0));
  float x = -half, dir = 1, y = 0;
  int64_t stamps = 0;
  for (auto _ : state) {
    x += dir * move;
    if (x > half || x < -half) {
      dir = -dir;
      x += 2 * dir * move;
      y = y > 0.5f / zoom ? -0.5f / zoom : y + 0.05f / zoom;
    }
    int before = scene.controller->PaintingCamera()->renderCount();
    scene.controller->ProcessInput(scene.Screen(x, y));
    stamps += scene.controller->PaintingCamera()->renderCount() - before;
    benchmark::DoNotOptimize(scene.part->PaintingMesh()->Refresh());
  }
  state.counters["stamps/frame"] = benchmark::Counter(static_cast<double>(stamps) / state.iterations());
}
// (zoom x 10, move per frame in hundredths of a unit at zoom 1): a calm stroke at zoom 1, a fast
// one, and a flick across the part at the largest zoom.
BENCHMARK(BM_StrokeFrame)->Args({10, 10})->Args({10, 60})->Args({30, 400})->Unit(benchmark::kMicrosecond);

// A stroke end's check after the next render: what one calm stroke across half the part changed
// is read back and counted, beside the same check over the whole part.
void StrokeEnd(benchmark::State& state, bool whole) {
  PaintingScene scene(1);
  PaintingRenderTexture* target = scene.controller->RenderTextureOf(scene.part->PaintingMesh());
  if (!target) return state.SkipWithError("no render texture");
  scene.part->UpdateGameplayProgress();  // the clear of the part's start
  scene.controller->StartInput(scene.Screen(-1, 0));
  for (int i = 1; i <= 40; ++i) scene.controller->ProcessInput(scene.Screen(-1 + 0.05f * i, 0.4f * i / 40));
  scene.controller->EndInput(scene.Screen(1, 0.4f));
  const engine::IntRect stroke = whole ? target->pixels.bounds() : target->progressDirty;
  scene.part->UpdateGameplayProgress();
  for (auto _ : state) {
    target->MarkDirty(stroke);
    scene.part->UpdateGameplayProgress();
    benchmark::DoNotOptimize(scene.part->CurrentProgress());
  }
  state.counters["texels"] = static_cast<double>(stroke.width) * stroke.height;
}
void BM_StrokeEndCheck(benchmark::State& state) { StrokeEnd(state, false); }
void BM_FullReadBack(benchmark::State& state) { StrokeEnd(state, true); }
BENCHMARK(BM_StrokeEndCheck)->Name("StrokeEndCheck")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullReadBack)->Name("FullReadBack")->Unit(benchmark::kMicrosecond);

}  // namespace
