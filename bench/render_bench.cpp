// Milliseconds a frame at 1080x1920 with ten rotated, scaled sprites through the headless
// display, for each render path this machine offers.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSprites = 10;
constexpr int kSpriteTexels = 256;

void RunFrames(benchmark::State& state, const char* driver) {
  setenv("SDL_RENDER_DRIVER", driver, 1);
  engine::Log::SetQuiet(true);
  engine::Display display;
  engine::DisplayOptions o = engine::DisplayOptions::Offscreen(kWidth, kHeight);
  if (!display.Init(o)) {
    state.SkipWithError("no display");
    return;
  }
  {
    engine::World world;
    engine::Renderer renderer(world, display);
    auto* camGo = world.CreateGameObject("camera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<engine::Camera>()->orthographicSize = kHeight / 200.0f;
    auto tex = engine::Texture::Create(kSpriteTexels, kSpriteTexels, {200, 120, 40, 255});
    auto sprite = engine::Sprite::Create(tex);
    std::vector<engine::Transform*> spins;
    for (int i = 0; i < kSprites; ++i) {
      auto* go = world.CreateGameObject("sprite");
      go->transform()->SetPosition({-3.0f + 0.6f * i, -6.0f + 1.2f * i, 0});
      go->transform()->SetLocalScale({1.5f + 0.1f * i, 1.2f, 1});
      go->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
      spins.push_back(go->transform());
    }
    float angle = 0;
    engine::Color32 px;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
      angle += 3;
      for (auto* t : spins) t->SetEulerAngles({0, 0, angle});
      world.Step(1.0 / 60);
      display.Present();
      // Reading a pixel waits for the GPU to finish: the time is the frame's, not its queueing.
      // Only the "queued" row (0) leaves it out, to show what the driver's batching hides.
      if (state.range(0)) SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
    }
    state.SetLabel(display.pathName());
  }
  engine::Log::SetQuiet(false);
}

void BM_FrameOpenGL(benchmark::State& state) { RunFrames(state, "opengl"); }
void BM_FrameSoftware(benchmark::State& state) { RunFrames(state, "software"); }

BENCHMARK(BM_FrameOpenGL)->ArgName("readback")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameSoftware)->ArgName("readback")->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
