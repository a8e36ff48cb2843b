// Frame cost of the tween engine with many tweens running at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kRunningTweens = 10000;
constexpr double kFrame = 1.0 / 60;

// One frame of kRunningTweens endless moves on their own objects (the world's own frame work
// for the objects is in the figure too, and small).
void BM_TweenFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  World world;
  for (int i = 0; i < kRunningTweens; ++i) {
    Transform* t = world.CreateGameObject("o")->transform();
    tween::Move(t, {static_cast<float>(i % 100), 1, 0}, 1.0f + static_cast<float>(i % 7) * 0.1f)
        .SetLoops(tween::kInfiniteLoops, tween::LoopType::Yoyo)
        .SetEase(tween::Ease::InOutSine);
  }
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.counters["tweens"] = tween::ActiveCount();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// The same number of value tweens in sequences of two, to price the timeline walk.
void BM_SequenceFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  World world;
  std::vector<float> values(kRunningTweens);
  for (int i = 0; i < kRunningTweens; i += 2) {
    float* a = &values[static_cast<size_t>(i)];
    float* b = &values[static_cast<size_t>(i + 1)];
    tween::NewSequence()
        .Append(tween::To([a] { return *a; }, [a](float v) { *a = v; }, 1.0f, 0.5f))
        .Append(tween::To([b] { return *b; }, [b](float v) { *b = v; }, 1.0f, 0.5f))
        .SetLoops(tween::kInfiniteLoops);
  }
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_SequenceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
