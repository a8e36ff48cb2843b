// The camera fit onto a part: the zoom that leaves the side, top and bottom borders free, the
// move that centres the part in the space left, and the restore.
#include <gtest/gtest.h>

#include "app/scenes/SceneCameras.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/coloring/ColoringSceneUIController.h"

namespace {

class CameraFit : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 12 x 9 unit view at zoom 1.
    engine::Screen::SetSize(1200, 900);
    engine::GameObject* go = world.CreateGameObject("Main Camera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.5f;
    cameras = world.CreateGameObject("Cameras")->AddComponent<SceneCameras>();
    cameras->_mainCamera = BaseSceneCamera(camera);
    ui = world.CreateGameObject("UI")->AddComponent<ColoringSceneUIController>();
    ui->Construct(cameras);
    world.Step(1.0 / 60);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(1.0 / 60);
  }
  engine::World world;
  engine::Camera* camera = nullptr;
  SceneCameras* cameras = nullptr;
  ColoringSceneUIController* ui = nullptr;
};

TEST_F(CameraFit, TwoByTwoPartOnTwelveByNineViewZooms3_1AndSitsBelowThePalette) {
  const float zoom = ui->MoveMainCamera({1, 2, 0}, {2, 2, 0});
  EXPECT_NEAR(zoom, 3.1f, 1e-5f) << "min(3.2, 3.1)";
  Seconds(0.6);
  EXPECT_NEAR(camera->zoomFactor, 3.1f, 1e-4f);
  EXPECT_NEAR(camera->transform()->position().x, 1, 1e-4f);
  EXPECT_NEAR(camera->transform()->position().y, 2 + (2.5f - 0.3f) / 3.1f * 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->transform()->position().z, -10);

  // The view size is measured once, at zoom 1: a second fit while zoomed gives the same answer.
  EXPECT_NEAR(ui->MoveMainCamera({0, 0, 0}, {2, 2, 0}), 3.1f, 1e-5f);
  ui->RestoreMainCamera();
  Seconds(0.6);
  EXPECT_NEAR(camera->zoomFactor, 1, 1e-4f);
  EXPECT_NEAR(camera->transform()->localPosition().x, 0, 1e-4f);
  EXPECT_NEAR(camera->transform()->localPosition().y, 0, 1e-4f);
}

TEST_F(CameraFit, PartWithoutSizeFallsBackToZoomOne) {
  EXPECT_FLOAT_EQ(ui->MoveMainCamera({0, 0, 0}, {0, 0, 0}), 1);
  Seconds(0.6);
  EXPECT_NEAR(camera->zoomFactor, 1, 1e-4f);
}

}  // namespace
