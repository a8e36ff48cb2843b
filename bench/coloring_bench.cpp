// Whole frames of the app headless at 1080 x 1920, driven by the built-in player: a colouring
// frame of a six-part character (strokes stamped, parts composited and uploaded, palette and
// particles drawn), the frames of a part's finish, and every frame of a whole autoplay run. Each frame is split into
// the render phase (the renderer's draw calls, with the part composites it asks for) and the rest of the step (the
// app's update, stamping and coverage).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/input/InputBlockManager.h"
#include "app/session/SessionService.h"
#include "composition/GameSetup.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "engine/uikit/UIManager.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/coloring/ColoringSceneController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr CharacterID kManyParts = CharacterID::Gobbi;  // six parts, one a trick
// Frames before measuring: the greeting and the camera's flight to the first part.
constexpr int kWarmUpFrames = 150;
constexpr long kRunFrameLimit = 20000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The main thread's own CPU time: what a frame costs it, whatever other threads (workers, a
// software rasterizer) do meanwhile on the same core.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The executable's set-up, in process.
struct App {
  engine::Display display;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::PrefsStore> prefs;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<game::AutoPlayer> player;
  fs::path data = fs::temp_directory_path() / "tp-coloring-bench";
  Clock::time_point renderStart{};
  double renderMs = 0;
  double renderCpuStart = 0, renderCpuMs = 0;  // the render phase on the main thread's clock
  bool ok = false;

  App() {
    fs::remove_all(data);
    engine::DataFolder::SetPath(data);
    fs::create_directories(data);
    engine::DisplayOptions options = engine::DisplayOptions::Offscreen(kWidth, kHeight);
    if (!display.Init(options)) return;
    engine::Screen::SetSize(display.width(), display.height());
    world = std::make_unique<engine::World>();
    prefs = std::make_unique<engine::PrefsStore>(data);
    prefs->AttachTo(*world);
    engine::Input::Install(*world);
    engine::UIManager::Install(*world);
    InputBlockManager::SetToolkitFlagSink([](bool on) { engine::UIManager::SetInputEnabled(on); });
    renderer = std::make_unique<engine::Renderer>(*world, display);
    game::Setup(*world);
    // The render phase, timed from the first hook to the last.
    world->AddFrameHook(
        engine::FramePhase::Render,
        [this] {
          renderStart = Clock::now();
          renderCpuStart = ThreadMs();
        },
        -1000000);
    world->AddFrameHook(
        engine::FramePhase::Render,
        [this] {
          renderMs = Ms(Clock::now() - renderStart);
          renderCpuMs = ThreadMs() - renderCpuStart;
        },
        1000000);
    player = std::make_unique<game::AutoPlayer>(game::AutoPlayer::Callbacks{});
    player->Attach(*world);
    ok = true;
  }

  // One frame; returns its whole time in ms. Reading a pixel waits for the driver to draw the
  // frame, so each frame's time is its own rather than whenever the driver catches up.
  double Frame() {
    auto start = Clock::now();
    world->Step(engine::kFixedHeadlessStep);
    display.Present();
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    return Ms(Clock::now() - start);
  }

  // Logo (the app's services come up with the first scene), then the colouring scene of the
  // many-part character; an error text, empty when it opened.
  const char* OpenColoring() {
    if (!world->LoadScene("Logo")) return "no Logo scene";
    Frame();
    engine::di::Container* services = engine::di::ContextRunner::AppContainer();
    if (auto* session = services ? services->TryResolve<SessionService>() : nullptr) {
      session->Data().CharacterId = kManyParts;
      session->Data().DrawMode = DrawMode::Character;
    }
    return world->LoadScene("Coloring") ? "" : "no Coloring scene";
  }

  ~App() {
    if (world) world->Quit();
    player.reset();
    InputBlockManager::SetToolkitFlagSink(nullptr);
    renderer.reset();
    prefs.reset();
    world.reset();
    engine::di::ContextRunner::Detach();
    display.Shutdown();
    fs::remove_all(data);
  }
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void ColoringFrame(benchmark::State& state) {
  App app;
  if (!app.ok) return state.SkipWithError("no headless display");
  if (const char* error = app.OpenColoring(); *error) return state.SkipWithError(error);
  for (int i = 0; i < kWarmUpFrames; ++i) app.Frame();
  double total = 0, render = 0;
  for (auto _ : state) {
    total += app.Frame();
    render += app.renderMs;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = total / n;
  state.counters["render_ms"] = render / n;
  state.counters["app_ms"] = (total - render) / n;
}
BENCHMARK(ColoringFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// The frames of a part's finish, its clamp rising for a second once the player has coloured it
// and left it: the app's work and the render phase, and inside the render phase the part's own
// re-composite (timed on its own just before the renderer draws it). The frame the finish starts
// in is reported apart, and the completion frame, a second later, is left out: it is the save's.
void FinishFrame(benchmark::State& state) {
  constexpr int kFrameLimit = 5000;
  using GameMechanicsStorage::NewShapeColoring::PaintingShapeController;
  for (auto _ : state) {
    App app;
    if (!app.ok) return state.SkipWithError("no headless display");
    if (const char* error = app.OpenColoring(); *error) return state.SkipWithError(error);
    // Frames until a part, coloured enough and left alone, starts its finish.
    PaintingShapeController* part = nullptr;
    double startApp = 0;
    for (int i = 0; i < kFrameLimit && !part; ++i) {
      auto* scene = app.world->FindObjectOfType<ColoringSceneController>();
      PaintingShapeController* waiting = scene ? scene->CurrentPainting() : nullptr;
      if (waiting && (!waiting->IdleTimeoutStarted() || !waiting->_boxCollider || !waiting->PaintingMesh()))
        waiting = nullptr;
      startApp = app.Frame() - app.renderMs;
      if (waiting && !waiting->_boxCollider->enabled()) part = waiting;
    }
    if (!part) return state.SkipWithError("no part reached its finish");
    GameMechanicsStorage::NewShapeColoring::PaintingQuad* quad = part->PaintingMesh();
    double compositeMs = 0;
    const int hook = app.world->AddFrameHook(
        engine::FramePhase::Render,
        [&] {
          auto start = Clock::now();
          quad->Refresh();
          compositeMs = Ms(Clock::now() - start);
        },
        -999999);
    bool completed = false;
    part->OnComplete.Add([&completed] { completed = true; });
    std::vector<double> apps, composites, renders, frames;
    while (!completed && frames.size() < 120) {
      compositeMs = 0;
      const double frame = app.Frame();
      if (completed) break;
      frames.push_back(frame);
      renders.push_back(app.renderMs);
      apps.push_back(frame - app.renderMs);
      composites.push_back(compositeMs);
    }
    app.world->RemoveFrameHook(hook);
    auto mean = [](const std::vector<double>& v) {
      double t = 0;
      for (double x : v) t += x;
      return v.empty() ? 0 : t / static_cast<double>(v.size());
    };
    auto max = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    std::vector<double> mains(apps.size());
    for (size_t i = 0; i < apps.size(); ++i) mains[i] = apps[i] + composites[i];
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["progress"] = part->CurrentProgress();
    state.counters["texels"] = static_cast<double>(part->SizeScaled().width) * part->SizeScaled().height;
    state.counters["start_app_ms"] = startApp;
    state.counters["app_ms"] = mean(apps);
    state.counters["app_max_ms"] = max(apps);
    state.counters["composite_ms"] = mean(composites);
    state.counters["composite_max_ms"] = max(composites);
    state.counters["app_composite_max_ms"] = max(mains);
    state.counters["render_ms"] = mean(renders);
    state.counters["frame_ms"] = mean(frames);
  }
}
BENCHMARK(FinishFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole run, Logo to the interaction scene: the distribution of its frame times.
void AutoplayRun(benchmark::State& state) {
  for (auto _ : state) {
    App app;
    if (!app.ok) return state.SkipWithError("no headless display");
    if (!app.world->LoadScene("Logo")) return state.SkipWithError("no Logo scene");
    std::vector<double> frames, apps;
    while (!app.player->finished() && static_cast<long>(frames.size()) < kRunFrameLimit) {
      frames.push_back(app.Frame());
      apps.push_back(frames.back() - app.renderMs);
    }
    if (!app.player->finished()) return state.SkipWithError("the run did not reach the interaction scene");
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["app_median_ms"] = Percentile(apps, 0.5);
    state.counters["app_p99_ms"] = Percentile(apps, 0.99);
  }
}
BENCHMARK(AutoplayRun)->Iterations(1)->Unit(benchmark::kSecond);

// The frames in which a part completes over a whole run (a part completes when it lets go of its
// read-back picture, after handing it to the save): the main thread's CPU ms of that frame and of
// the one after it, and the completion frame's wall time. On one core the software rasterizer
// draws on the main thread inside the render phase; app_ms leaves that phase out, as a phone's
// GPU would take it.
void CompletionFrame(benchmark::State& state) {
  using GameMechanicsStorage::NewShapeColoring::PaintingShapeController;
  std::vector<double> completion, after, wall, appWork;
  for (auto _ : state) {
    App app;
    if (!app.ok) return state.SkipWithError("no headless display");
    if (!app.world->LoadScene("Logo")) return state.SkipWithError("no Logo scene");
    std::unordered_map<const PaintingShapeController*, bool> holding;
    bool previousCompleted = false;
    long frames = 0;
    while (!app.player->finished() && frames++ < kRunFrameLimit) {
      const double cpu0 = ThreadMs();
      const double ms = app.Frame();
      const double cpu = ThreadMs() - cpu0;
      if (previousCompleted) after.push_back(cpu);
      previousCompleted = false;
      std::unordered_map<const PaintingShapeController*, bool> now;
      for (const PaintingShapeController* part : app.world->FindObjectsOfType<PaintingShapeController>(true)) {
        const bool holds = !part->ProgressTexture().empty();
        auto it = holding.find(part);
        if (it != holding.end() && it->second && !holds) previousCompleted = true;
        now[part] = holds;
      }
      holding.swap(now);
      if (previousCompleted) {
        completion.push_back(cpu);
        appWork.push_back(cpu - app.renderCpuMs);
        wall.push_back(ms);
      }
    }
    if (!app.player->finished()) return state.SkipWithError("the run did not reach the interaction scene");
  }
  if (completion.empty()) return state.SkipWithError("no part completed");
  state.counters["parts"] = static_cast<double>(completion.size()) / static_cast<double>(state.iterations());
  state.counters["completion_cpu_ms"] = Percentile(completion, 0.5);
  state.counters["completion_cpu_max_ms"] = Percentile(completion, 1.0);
  state.counters["next_frame_cpu_ms"] = Percentile(after, 0.5);
  state.counters["completion_wall_ms"] = Percentile(wall, 0.5);
  state.counters["completion_app_ms"] = Percentile(appWork, 0.5);
  state.counters["completion_app_max_ms"] = Percentile(appWork, 1.0);
}
BENCHMARK(CompletionFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
