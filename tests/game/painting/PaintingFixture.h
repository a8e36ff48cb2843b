// A small colouring set-up for the painting tests: a 200 x 200 px screen showing 10 x 10 world
// units, one 2 x 2 unit part of 200 x 200 texels at the centre, the painting camera with a hard
// round brush, and fakes for the popup manager and the sound manager.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/SceneCameras.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/painting/IPaintingPopups.h"
#include "game/painting/IPaintingSound.h"
#include "game/painting/PaintCamera.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"

namespace paintingtest {

using namespace GameMechanicsStorage::NewShapeColoring;
using engine::Color32;
using engine::Vec2;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;
constexpr int kScreenSide = 200;     // px; 20 px per world unit
constexpr int kPartSide = 200;       // texels; 100 per world unit
constexpr float kPartWorldSide = 2;  // world units
constexpr float kBrushSize = 0.2f;   // 20 texels across

class FakePopups : public IPaintingPopups {
 public:
  bool open = false;
  engine::Event<> shown;
  bool HasOpenPopup() const override { return open; }
  engine::Event<>& PopupShown() override { return shown; }
  void Open() {
    open = true;
    shown.Invoke();
  }
};

class FakeSound : public IPaintingSound {
 public:
  std::vector<std::string> calls;
  void PlayLoop(const std::string& key) override { calls.push_back("play " + key); }
  void Stop(const std::string& key) override { calls.push_back("stop " + key); }
};

inline engine::PixelBuffer FullMask(int w, int h) {
  engine::PixelBuffer m(w, h);
  m.Fill({255, 255, 255, 255});
  return m;
}

class PaintingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(kScreenSide, kScreenSide);
    engine::Input::Install(world);
    engine::MainThreadDispatcher::Instance().Clear();
  }
  void TearDown() override { engine::MainThreadDispatcher::Instance().Clear(); }

  // Builds the scene; the part is initialised and started unless told otherwise.
  void Build(engine::PixelBuffer mask = FullMask(kPartSide, kPartSide), bool start = true) {
    world.BeginDeferAwake();
    engine::GameObject* camObj = world.CreateGameObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    mainCamera = camObj->AddComponent<engine::Camera>();
    mainCamera->orthographicSize = 5;
    cameras = world.CreateGameObject("Cameras")->AddComponent<SceneCameras>();
    cameras->_mainCamera = BaseSceneCamera(mainCamera);

    engine::GameObject* paintCamObj = world.CreateGameObject("Painting Camera");
    paintCamObj->transform()->SetPosition({0, 0, -10});
    paintCamera = paintCamObj->AddComponent<PaintCamera>();
    paintCamObj->SetActive(false);

    engine::GameObject* painting = world.CreateGameObject("Painting");
    engine::GameObject* brush = world.CreateGameObject("Brush", painting->transform());
    engine::GameObject* spriteObj = world.CreateGameObject("BrushSprite", brush->transform());
    brushSprite = spriteObj->AddComponent<engine::SpriteRenderer>();
    brushSprite->sprite = HardDisc();
    brushSprite->color = engine::Color(1, 0, 0, 1);
    brushSprite->SetEnabled(false);
    paintCamera->drawnSprite = brushSprite;
    controller = painting->AddComponent<PaintingCameraController>();
    controller->_paintingCamera = paintCamera;
    controller->_brush = brush->transform();
    controller->_brushSprite = brushSprite;
    controller->Construct(cameras, &sound, &popups);

    part = AddPart("Part", std::move(mask), {0, 0, 0});
    if (beforeFirstFrame) beforeFirstFrame();
    world.EndDeferAwake();
    controller->SetBrushSize(kBrushSize);
    if (start) {
      part->Init(controller);
      part->StartGameplay();
    }
    world.Step(kFrame);
  }

  PaintingShapeController* AddPart(const std::string& name, engine::PixelBuffer mask, Vec3 position) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetTag(PaintingCameraController::FigureTag);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->size = {kPartWorldSide, kPartWorldSide, 0.2f};
    engine::GameObject* quadObj = world.CreateGameObject("Quad", go->transform());
    quadObj->transform()->SetLocalScale({kPartWorldSide, kPartWorldSide, 1});
    auto* quad = quadObj->AddComponent<PaintingQuad>();
    quad->material.SetTexture(PaintingShapeController::MASK_TEXTURE_PROPERTY_NAME,
                              std::make_shared<engine::PixelBuffer>(std::move(mask)));
    auto* shape = go->AddComponent<PaintingShapeController>();
    shape->_paintingMesh = quad;
    shape->Construct(cameras, &popups);
    return shape;
  }

  // An opaque white disc, one world unit across at scale 1.
  static std::shared_ptr<engine::Sprite> HardDisc() {
    constexpr int kSide = 32;
    auto tex = engine::Texture::Create(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        float dx = x + 0.5f - kSide / 2.0f, dy = y + 0.5f - kSide / 2.0f;
        tex->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(dx * dx + dy * dy <= kSide * kSide / 4.0f ? 255 : 0)});
      }
    return engine::Sprite::Create(tex, {0.5f, 0.5f}, static_cast<float>(kSide));
  }

  // Screen pixel of a world point (x, y).
  Vec2 ScreenOf(float x, float y) const { return mainCamera->WorldToScreenPoint({x, y, 0}).xy(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  void Press(Vec2 world_) {
    engine::Input::PointerDown(0, ScreenOf(world_.x, world_.y));
    Step();
  }
  void MoveTo(Vec2 world_) {
    engine::Input::PointerMove(0, ScreenOf(world_.x, world_.y));
    Step();
  }
  void Release() {
    engine::Input::PointerUp(0, lastScreen());
    Step();
  }
  Vec2 lastScreen() const { return engine::Input::mousePosition().xy(); }
  // Press at `from`, one move per point, release, then the frame the report reaches the part.
  void Stroke(std::vector<Vec2> points) {
    Press(points.front());
    for (size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
    Release();
    Step();
  }

  // Where each stamp was rendered since the set-up (frame renders, with the brush hidden, aren't).
  void WatchStamps() {
    paintCamera->OnPostRender.Add([this] {
      if (brushSprite->enabled()) stamps.push_back(controller->_brush->position());
    });
  }
  std::vector<Vec3> stamps;

  // Texels of the render texture that differ from the not-painted colour.
  int PaintedTexels() const {
    const PaintingRenderTexture* rt = controller->RenderTextureOf(part->PaintingMesh());
    if (!rt) return 0;
    Color32 np = Color32::From(part->_notPaintedColor);
    int n = 0;
    for (int y = 0; y < rt->pixels.height(); ++y)
      for (int x = 0; x < rt->pixels.width(); ++x) n += !(rt->pixels.GetPixel(x, y) == np);
    return n;
  }

  // Runs in Build once the part exists, before anything wakes: to give the part its sprites.
  std::function<void()> beforeFirstFrame;

  // The fakes outlive the world, as the services outlive the scene's objects.
  FakePopups popups;
  FakeSound sound;
  engine::World world;
  engine::Camera* mainCamera = nullptr;
  SceneCameras* cameras = nullptr;
  PaintCamera* paintCamera = nullptr;
  engine::SpriteRenderer* brushSprite = nullptr;
  PaintingCameraController* controller = nullptr;
  PaintingShapeController* part = nullptr;
};

}  // namespace paintingtest
