// A headless display, a world with a renderer on it, and helpers to place sprites and cameras
// and read the screen back. The screen is 200x300 and the default camera shows 100 pixels a unit
// with world (0, 0) at pixel (100, 150).
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "support/LogCapture.h"

namespace engine::testing {

constexpr int kScreenW = 200;
constexpr int kScreenH = 300;
constexpr Color kBackground{0.2f, 0.2f, 0.2f, 1};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBackground32{51, 51, 51, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

class RenderFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PinGlDriver();
    display_ = new Display();
    DisplayOptions o = DisplayOptions::Offscreen(kScreenW, kScreenH);
    ASSERT_TRUE(display_->Init(o));
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(display_->IsOpen());
    SortingLayers::Reset();
    world_ = std::make_unique<World>();
    renderer_ = std::make_unique<Renderer>(*world_, *display_);
  }
  void TearDown() override {
    renderer_.reset();
    world_.reset();
  }

  Camera* MakeCamera(float orthographicSize = kScreenH / 200.0f, Vec3 position = {0, 0, -10}) {
    GameObject* go = world_->CreateGameObject("camera");
    go->transform()->SetPosition(position);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = kBackground;
    return cam;
  }

  static std::shared_ptr<Texture> Solid(Color32 c, int w = 100, int h = 100) { return Texture::Create(w, h, c); }

  SpriteRenderer* MakeSprite(std::shared_ptr<Texture> tex, Vec3 position, Vec2 pivot = {0.5f, 0.5f},
                             float ppu = kDefaultPixelsPerUnit) {
    GameObject* go = world_->CreateGameObject("sprite");
    go->transform()->SetPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(std::move(tex), pivot, ppu);
    return sr;
  }

  void Frame() { world_->Step(1.0 / 60); }

  // Screen pixel with (0, 0) at the bottom-left.
  Color32 ScreenAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) {
      ADD_FAILURE() << "probe (" << x << ", " << y << ") is off the screen";
      return {};
    }
    if (screen_.empty()) {
      int w = 0, h = 0;
      EXPECT_TRUE(renderer_->ReadScreen(screen_, w, h));
      EXPECT_EQ(w, kScreenW);
      EXPECT_EQ(h, kScreenH);
    }
    return screen_[static_cast<size_t>(y) * kScreenW + x];
  }
  void FrameAndRead() {
    Frame();
    screen_.clear();
  }

  // Keeps the GL driver mapped after the display closes it: Mesa keeps its allocations in its own
  // globals, and once unloaded the leak checker would report them as ours.
  static void PinGlDriver() {
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libGLdispatch.so.0", "libLLVM-15.so.1",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  }

  static Display* display_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Renderer> renderer_;
  test_support::LogCapture warnings_{LogLevel::Warning};
  std::vector<Color32> screen_;
};

inline Display* RenderFixture::display_ = nullptr;

inline bool Near(Color32 a, Color32 b, int tolerance = 2) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

}  // namespace engine::testing

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
