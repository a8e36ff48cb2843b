// What text costs: re-rendering one label after its text changed, and a headless 1080x1920 frame
// with 50 cached labels and 20 sprites (the text is not rendered again in those frames).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"

namespace {

// The width and height go to the offscreen display; the height also sets the camera's size.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kLabels = 50;
constexpr int kSprites = 20;
constexpr float kLabelSize = 0.35f;
// The benchmarks index this table with literal numbers: entries 0 and 4 are swapped in
// BM_RerenderLabel, and i % 5 walks all five in BM_FrameWithCachedLabels. Adding, removing or
// moving an entry means changing those numbers too.
const char* const kTexts[] = {"Paint the <color=#FF4040>cat</color>!", "Раскрась кота", "لون القطة", "Settings",
                              "Are you sure you want to leave?"};

// One offscreen world for a benchmark run. When ok is false, world and renderer are null, so Label
// and Frame must not be called.
struct Scene {
  engine::Display display;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Renderer> renderer;
  bool ok = false;

  Scene() {
    engine::Log::SetQuiet(true);
    engine::DisplayOptions o = engine::DisplayOptions::Offscreen(kWidth, kHeight);
    if (!display.Init(o)) return;
    world = std::make_unique<engine::World>();
    renderer = std::make_unique<engine::Renderer>(*world, display);
    auto* camGo = world->CreateGameObject("camera");
    camGo->transform()->SetPosition({0, 0, -10});
    // 1920 / 200.0f gives 9.6; an integer divisor would cut it to 9.
    camGo->AddComponent<engine::Camera>()->orthographicSize = kHeight / 200.0f;
    ok = true;
  }
  // The renderer was built on the world, so it goes first. Resetting both here keeps the log quiet
  // during their teardown; the display, a plain member, goes after this body.
  ~Scene() {
    renderer.reset();
    world.reset();
    engine::Log::SetQuiet(false);
  }
  engine::TextLabel* Label(const std::string& text, engine::Vec3 at) {
    auto* go = world->CreateGameObject("label");
    go->transform()->SetPosition(at);
    auto* label = go->AddComponent<engine::TextLabel>();
    label->SetFontSize(kLabelSize);
    label->SetAlignment(engine::TextAlignment::Center);
    label->SetText(text);
    return label;
  }
  // Waits for the GPU, so the time is the frame's and not its queueing.
  void Frame() {
    world->Step(1.0 / 60);
    display.Present();
    engine::Color32 px;
    SDL_Rect one{0, 0, 1, 1};
    // One RGBA32 pixel is four bytes, hence the pitch of 4.
    SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
  }
};

void BM_RerenderLabel(benchmark::State& state) {
  Scene scene;
  if (!scene.ok) {
    state.SkipWithError("no display");
    return;
  }
  auto* label = scene.Label(kTexts[0], {0, 0, 0});
  label->SetSize({6, 0});
  // An untimed frame, so the label's first build stays out of the loop.
  scene.Frame();
  int i = 0;
  for (auto _ : state) {
    // The increment comes first: i = 1 picks entry 4 and i = 2 picks entry 0. As the label starts
    // with entry 0, even the first timed pass changes its text.
    label->SetText(kTexts[++i % 2 == 0 ? 0 : 4]);
    scene.Frame();
  }
  state.counters["rerenders"] = label->rasterBuilds();
}

void BM_FrameWithCachedLabels(benchmark::State& state) {
  Scene scene;
  if (!scene.ok) {
    state.SkipWithError("no display");
    return;
  }
  std::vector<engine::TextLabel*> labels;
  // Five columns, each row a little higher than the last: i = 7 takes text 2 at x = -0.1, y =
  // -6.05.
  for (int i = 0; i < kLabels; ++i)
    labels.push_back(scene.Label(kTexts[i % 5], {-2.5f + 1.2f * (i % 5), -8.5f + 0.35f * i, 0}));
  auto sprite = engine::Sprite::Create(engine::Texture::Create(128, 128, {90, 180, 250, 255}));
  for (int i = 0; i < kSprites; ++i) {
    auto* go = scene.world->CreateGameObject("sprite");
    go->transform()->SetPosition({-4.0f + 0.4f * i, -7.0f + 0.7f * i, 0});
    go->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
  }
  scene.Frame();
  // Drops by 0.01 a frame and jumps back to 1 once it is no longer above 0.2, so each frame sets a
  // different alpha.
  float alpha = 1;
  for (auto _ : state) {
    // A fade is a vertex tint: it costs no re-render.
    alpha = alpha > 0.2f ? alpha - 0.01f : 1.0f;
    for (auto* l : labels) l->SetAlpha(alpha);
    scene.Frame();
  }
  // Takes off one build per label, the one made before the loop: 50 labels built once each add up
  // to 0.
  int rerenders = 0;
  for (auto* l : labels) rerenders += l->rasterBuilds() - 1;
  state.counters["rerenders"] = rerenders;
  state.counters["drawCalls"] = scene.renderer->lastFrameStats().drawCalls;
}

BENCHMARK(BM_RerenderLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithCachedLabels)->Unit(benchmark::kMillisecond);

}  // namespace
