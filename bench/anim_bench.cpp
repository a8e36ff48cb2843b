// Cost of the animator per frame: 50 characters of eight animated parts each, idling on a loop
// with a lean layer on top and an occasional cross-fade into a greeting with events.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr int kCharacters = 50;
constexpr int kParts = 8;
// Simulated time moves by this fixed step however long a frame really takes, so the animation work
// does not depend on the machine's speed.
constexpr double kFrame = 1.0 / 60;

// Gives both events of the greeting clip a handler, so that their delivery is part of the measured
// cost. The handlers do no more than count, which keeps the receiver's own work small.
struct Sink : Component, AnimationEventReceiver {
  int calls = 0;
  Sink() {
    OnAnimationEvent("StartColoring", [this](const AnimationEvent&) { ++calls; });
    OnAnimationEvent("PlaySFX", [this](const AnimationEvent&) { ++calls; });
  }
};

// Builds the controller from JSON in memory, so the benchmark needs no asset file. The base layer
// moves from Idle to Greet on a trigger and returns by exit time; the Lean layer runs beside it at
// weight 0.5. Idle and Lean together hold three tracks per part, which makes 24 for a character
// and 1200 for all 50.
std::shared_ptr<AnimatorController> MakeController() {
  nlohmann::json idle = {{"length", 1.0}, {"tracks", nlohmann::json::array()}};
  nlohmann::json greet = {{"length", 0.8},
                          {"tracks", nlohmann::json::array()},
                          {"events",
                           {{{"time", 0.2}, {"function", "PlaySFX"}, {"string", "s_Hop"}},
                            {{"time", "end"}, {"function", "StartColoring"}}}}};
  nlohmann::json lean = {{"length", 1.0}, {"tracks", nlohmann::json::array()}};
  for (int p = 0; p < kParts; ++p) {
    const std::string path = "Part" + std::to_string(p);
    // The peak grows with the part number, from 0 for part 0 to 0.7 for part 7. The first and last
    // keys are equal, so the loop closes without a jump.
    idle["tracks"].push_back({{"path", path},
                              {"property", "position.y"},
                              {"interpolation", "smooth"},
                              {"keys", {{0, 0}, {0.5, 0.1 * p}, {1, 0}}}});
    idle["tracks"].push_back(
        {{"path", path}, {"property", "scale"}, {"keys", {{0, {1, 1}}, {0.5, {1.05, 0.95}}, {1, {1, 1}}}}});
    // Greet animates rotation and alpha, while Idle animates height and scale, so during a fade
    // each clip has tracks that the other lacks.
    greet["tracks"].push_back({{"path", path}, {"property", "rotation.z"}, {"keys", {{0, 0}, {0.4, 15}, {0.8, 0}}}});
    greet["tracks"].push_back({{"path", path}, {"property", "alpha"}, {"keys", {{0, 1}, {0.4, 0.8}, {0.8, 1}}}});
    // Neither base clip touches position.x, so the two layers write different properties.
    lean["tracks"].push_back({{"path", path}, {"property", "position.x"}, {"keys", {{0, -0.1}, {1, 0.1}}}});
  }
  nlohmann::json c = {
      {"parameters", {{{"name", "Greet"}, {"type", "trigger"}}, {{"name", "DragInput_X"}, {"type", "float"}}}},
      {"clips", {{"Idle", idle}, {"Greet", greet}, {"Lean", lean}}},
      {"layers",
       {{{"name", "Base"},
         {"default", "Idle"},
         {"states",
          {{{"name", "Idle"},
            {"clip", "Idle"},
            {"loop", true},
            {"transitions", {{{"to", "Greet"}, {"duration", 0.2}, {"conditions", {{{"param", "Greet"}}}}}}}},
           {{"name", "Greet"},
            {"clip", "Greet"},
            {"transitions", {{{"to", "Idle"}, {"exitTime", 1}, {"duration", 0.2}}}}}}}},
        {{"name", "Lean"}, {"weight", 0.5}, {"states", {{{"name", "Lean"}, {"clip", "Lean"}, {"loop", true}}}}}}}};
  return AnimatorController::FromJson(c, "bench");
}

// Times one world step with all characters animating. The scene is built before the loop and stays
// out of the timing, and no renderer is created, so drawing is not part of the result.
void BM_FiftyAnimatedCharacters(benchmark::State& state) {
  Log::SetQuiet(true);
  World world;
  // One controller is parsed once and shared by every animator.
  auto controller = MakeController();
  std::vector<Animator*> animators;
  for (int i = 0; i < kCharacters; ++i) {
    GameObject* root = world.CreateGameObject("Character" + std::to_string(i));
    // The child names must match the "Part0" to "Part7" paths of the controller's tracks, so both
    // are made from kParts in the same way.
    for (int p = 0; p < kParts; ++p)
      world.CreateGameObject("Part" + std::to_string(p), root->transform())->AddComponent<SpriteRenderer>();
    root->AddComponent<Sink>();
    auto* a = root->AddComponent<Animator>();
    a->SetController(controller);
    animators.push_back(a);
  }
  int frame = 0;
  for (auto _ : state) {
    // Every character greets once every two seconds, staggered, so fades and events are in the mix.
    animators[static_cast<size_t>(frame % kCharacters)]->SetTrigger("Greet");
    if (frame % 120 < kCharacters) animators[static_cast<size_t>(frame % kCharacters)]->SetFloat("DragInput_X", 0.5f);
    world.Step(kFrame);
    ++frame;
  }
  // One iteration is one frame of 50 characters, so the items rate reads as characters per second.
  state.SetItemsProcessed(state.iterations() * kCharacters);
  state.counters["characters"] = kCharacters;
  // Logging is switched back on for whatever runs after this benchmark.
  Log::SetQuiet(false);
}
BENCHMARK(BM_FiftyAnimatedCharacters)->Unit(benchmark::kMicrosecond);

// The effects a colouring frame may show at once: a part-complete burst and the win confetti.
void BM_ParticleEffects(benchmark::State& state) {
  World world;
  auto* burst = world.CreateGameObject("Burst")->AddComponent<ParticleSystem>();
  burst->settings.looping = true;
  burst->settings.bursts = {{0, 60}};
  burst->settings.gravity = {0, -4, 0};
  burst->settings.maxParticles = 200;
  auto* confetti = world.CreateGameObject("Win")->AddComponent<ParticleSystem>();
  // At 120 particles a second living at most 2.5 seconds, no more than about 300 are alive at
  // once, which is the limit set here. With an average life of 2 seconds the count settles near
  // 240.
  confetti->settings.looping = true;
  confetti->settings.rateOverTime = 120;
  confetti->settings.lifetime = {1.5f, 2.5f};
  confetti->settings.maxParticles = 300;
  confetti->settings.colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
  burst->Play();
  confetti->Play();
  // 180 steps of 1/60 make 3 seconds, longer than the longest confetti life of 2.5, so the timed
  // loop starts with births and deaths already in balance.
  for (int i = 0; i < 180; ++i) world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  // Read once after the loop, so this is the count at the last frame and not an average.
  state.counters["particles"] = burst->particleCount() + confetti->particleCount();
}
BENCHMARK(BM_ParticleEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
