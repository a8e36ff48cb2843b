#include <gtest/gtest.h>

#include "app/device/DeviceInfo.h"
#include "app/device/DeviceScreen.h"
#include "app/device/SafeAreaAnchor.h"
#include "app/device/SafeAreaUtils.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
// A 1000 x 2000 portrait screen whose top 200 px are taken by a notch, and a camera showing
// 10 x 20 world units.
class SafeAreaAnchorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1000, 2000);
    Common::DeviceScreen::SetOrientation(Common::ScreenOrientation::Portrait);
    Common::DeviceScreen::SetSafeArea(Rect{0, 0, 1000, 1800});  // y from the bottom: top 200 px unsafe
    device = std::make_unique<Common::DeviceInfo>();
    device->Tick();
    GameObject* camObj = world.CreateGameObject("cam");
    camObj->transform()->SetPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 10;
  }
  Common::SafeAreaAnchor* Anchored(AnchorSpot spot, bool x, bool y, GameObject** out = nullptr) {
    GameObject* go = world.CreateGameObject("anchored");
    auto* a = go->AddComponent<CameraAnchor>();
    a->anchor = spot;
    a->offset = {10, -10};
    a->SetCamera(cam);
    auto* s = go->AddComponent<Common::SafeAreaAnchor>();
    s->_offsetX = x;
    s->_offsetY = y;
    s->Refresh();  // adding it woke it with the default options
    if (out) *out = go;
    return s;
  }
  World world;
  std::unique_ptr<Common::DeviceInfo> device;
  Camera* cam = nullptr;
};
}  // namespace

TEST_F(SafeAreaAnchorTest, UpperAnchorsMoveDownByTheNotchAndKeepTheirOwnOffset) {
  GameObject* go = nullptr;
  auto* upper = Anchored(AnchorSpot::UpperCenter, true, true, &go);
  world.Step(1.0 / 60);
  // 200 of 2000 px is a tenth of 20 world units: 2 units, 200 hundredths, on top of the own -10.
  const Vec2 expected{10, -210};
  EXPECT_EQ(upper->Offset(), expected);
  EXPECT_NEAR(go->transform()->position().y, 10 + expected.y / 100, 1e-4);
  auto* onlyX = Anchored(AnchorSpot::UpperCenter, true, false);
  world.Step(1.0 / 60);
  EXPECT_EQ(onlyX->Offset(), (Vec2{10, -10}));
}

TEST_F(SafeAreaAnchorTest, TheNotchPushesUpperAnchorsDownAndLowerOnesStay) {
  // The top 200 px of 2000 are the notch: a tenth of the camera's 20 units, 200 hundredths.
  GameObject* upperGo = nullptr;
  auto* upper = Anchored(AnchorSpot::UpperLeft, true, true, &upperGo);
  auto* lower = Anchored(AnchorSpot::LowerRight, true, true);
  world.Step(1.0 / 60);
  EXPECT_EQ(upper->Offset(), (Vec2{10, -210}));
  EXPECT_EQ(lower->Offset(), (Vec2{10, -10}));
  EXPECT_NEAR(upperGo->transform()->position().y, 10 - 2.1f, 1e-4);
}
