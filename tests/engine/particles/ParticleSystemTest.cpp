/*
 * Runs particle effects in a real World at a fixed step and checks how many particles live, where
 * they are and how they look. A test fills in the settings, calls Play and then steps the world;
 * emission and ageing happen in those steps, so counts are read after them. Emit is the exception,
 * adding particles at once. The expected numbers follow from frame counts, with particles born in
 * a step starting at age zero. A separate test hashes whole runs to show that a seed fixes the
 * outcome.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

// Sixty steps make one second, so frame counts below read as sixtieths of a second.
constexpr double kStep = 1.0 / 60;

class Particles : public ::testing::Test {
 protected:
  Particles() {
    go = world.CreateGameObject("Fx");
    fx = go->AddComponent<ParticleSystem>();
    // Equal ends make the range a fixed one-second life, which keeps the counts predictable; tests
    // that need other lives override it.
    fx->settings.lifetime = {1, 1};
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }
  World world;
  GameObject* go = nullptr;
  ParticleSystem* fx = nullptr;
};

// FNV-1a over the particles' state: two runs are the same run when the hashes agree.
uint64_t Hash(const ParticleSystem& fx) {
  // The hash takes exact float bits in particle order, so a different order or a difference in the
  // last bit counts as a different run.
  uint64_t h = 1469598103934665603ULL;
  for (const auto& p : fx.particles()) {
    const float values[] = {p.position.x, p.position.y, p.velocity.x, p.velocity.y, p.size, p.lifetime, p.age};
    unsigned char bytes[sizeof(values)];
    std::memcpy(bytes, values, sizeof(values));
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ULL;
  }
  return h;
}

}  // namespace

TEST_F(Particles, BurstsEmitTheirCountOncePerCycle) {
  fx->settings.duration = 0.5f;
  fx->settings.bursts = {{0, 12}, {0.25f, 5}};
  fx->settings.lifetime = {5, 5};
  fx->Play();
  Step();
  EXPECT_EQ(fx->particleCount(), 12);
  // 31 steps are about 0.52 s, past the burst at 0.25 and the cycle's end at 0.5: 12 + 5 = 17. The
  // five-second lives keep deaths out of the count.
  Step(30);
  EXPECT_EQ(fx->particleCount(), 17);
  EXPECT_FALSE(fx->IsEmitting()) << "one cycle, not looping";
  EXPECT_TRUE(fx->IsPlaying()) << "still playing while its particles live";

  fx->Clear();
  fx->settings.looping = true;
  fx->Play();
  // 61 steps are just over 1 s, so cycles start at 0, 0.5 and 1. The third has fired its opening
  // burst but not the one a quarter second in.
  Step(61);  // two cycles and the start of a third
  EXPECT_EQ(fx->particleCount(), 12 * 3 + 5 * 2);
}

TEST_F(Particles, ContinuousRateAndTheParticleLimit) {
  fx->settings.looping = true;
  fx->settings.rateOverTime = 30;
  fx->settings.lifetime = {10, 10};
  fx->Play();
  Step(60);
  EXPECT_NEAR(fx->particleCount(), 30, 1);
  // Another second at this rate would bring about 60 particles, none of them old enough to die, so
  // the limit is what stops the count at 40.
  fx->settings.maxParticles = 40;
  Step(60);
  EXPECT_EQ(fx->particleCount(), 40);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifeAndPlayingEnds) {
  fx->settings.bursts = {{0, 10}};
  fx->settings.lifetime = {0.5f, 1.0f};
  fx->Play();
  Step();
  ASSERT_EQ(fx->particleCount(), 10);
  Step(29);
  const int afterHalf = fx->particleCount();
  EXPECT_GT(afterHalf, 0);
  for (const auto& p : fx->particles()) EXPECT_LT(p.age, p.lifetime);
  // This makes 61 steps. The particles were born in the first, so they are now one second old, the
  // longest life the range allows.
  Step(31);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(Particles, ColourAndSizeOverLifetime) {
  fx->settings.bursts = {{0, 1}};
  fx->settings.startColor = {1, 0.5f, 0, 1};
  fx->settings.size = {2, 2};
  fx->settings.colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
  fx->settings.sizeOverLifetime = {{0, 0}, {0.5f, 1}, {1, 0}};
  fx->Play();
  Step();    // born
  Step(30);  // half its life
  ASSERT_EQ(fx->particleCount(), 1);
  const auto& p = fx->particles()[0];
  EXPECT_NEAR(p.age, 0.5f, 1e-4f);
  const Color c = fx->ColorOf(p);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(c.g, 0.5f) << "the gradient multiplies the start colour";
  EXPECT_NEAR(fx->SizeOf(p), 2, 1e-3f);
  // At age 0.75 the size curve is halfway from 1 down to 0, so the start size of 2 gives 1.
  Step(15);
  EXPECT_NEAR(fx->SizeOf(fx->particles()[0]), 1, 1e-2f);
}

TEST_F(Particles, StopWithAndWithoutClearing) {
  fx->settings.looping = true;
  fx->settings.rateOverTime = 60;
  fx->Play();
  // After 20 frames the oldest particle is about a third of a second old, so ten more frames can't
  // outlast the one-second lives.
  Step(20);
  const int alive = fx->particleCount();
  fx->Stop();
  EXPECT_FALSE(fx->IsPlaying());
  Step(10);
  EXPECT_LT(fx->particleCount(), alive + 1) << "no new particles";
  EXPECT_GT(fx->particleCount(), 0) << "the ones out live on";
  fx->Stop(ParticleStop::StopEmittingAndClear);
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(Particles, PlayWhilePlayingBurstsAgain) {
  // The part-complete effect is played for every part, however quickly they follow each other.
  fx->settings.duration = 2;
  fx->settings.bursts = {{0, 8}};
  fx->settings.lifetime = {3, 3};
  fx->Play();
  Step(10);
  // The first play is still early in its two-second cycle. Playing again fires the burst at once,
  // and the first eight live for three seconds, so 8 + 8 are out.
  fx->Play();
  Step();
  EXPECT_EQ(fx->particleCount(), 16);
}

TEST_F(Particles, GravitySpreadAndSpace) {
  fx->settings.bursts = {{0, 50}};
  fx->settings.speed = {2, 2};
  fx->settings.direction = {1, 0};
  // The spread is the full angle, 45 degrees to either side. At speed 2 the smallest x velocity is
  // 2 * cos 45 = 1.41, just above the 1.4 checked below.
  fx->settings.spread = 90;
  fx->settings.gravity = {0, -10, 0};
  go->transform()->SetPosition({5, 0, 0});
  fx->Play();
  Step();
  for (const auto& p : fx->particles()) {
    EXPECT_GT(p.velocity.x, 2 * 0.7f) << "within 45 degrees of the direction";
    EXPECT_NEAR(p.position.x, 5, 1e-4f) << "world space: born at the object";
  }
  Step(30);
  // The fastest upward start is 2 * sin 45 = 1.41. Thirty steps of gravity take off about 5, and
  // the bound asks for 4.9 to leave room for rounding.
  for (const auto& p : fx->particles()) EXPECT_LT(p.velocity.y, 2 * 0.71f - 10 * 0.49f);
  // World particles stay behind when the object moves; local ones ride along.
  const float before = fx->particles()[0].position.x;
  go->transform()->SetPosition({50, 0, 0});
  Step();
  EXPECT_LT(fx->particles()[0].position.x, before + 1);
  // Born at x = 5 and moving at 2 for about half a second, the particles are nowhere near the
  // object's new place at 50.
  EXPECT_LT(fx->bounds().max().x, 20);

  fx->Stop(ParticleStop::StopEmittingAndClear);
  fx->settings.space = ParticleSpace::Local;
  fx->settings.gravity = {};
  fx->Play();
  Step();
  EXPECT_GT(fx->bounds().min().x, 49);
}

TEST(ParticleDeterminism, SameSeedSameEffectAnotherSeedAnother) {
  auto run = [](uint32_t seed) {
    World w;
    auto* fx = w.CreateGameObject("Fx")->AddComponent<ParticleSystem>();
    // Wide ranges for life, speed and size, plus a radius, give the seed many values to influence.
    fx->settings.looping = true;
    fx->settings.rateOverTime = 40;
    fx->settings.bursts = {{0, 10}};
    fx->settings.lifetime = {0.5f, 1.5f};
    fx->settings.speed = {1, 3};
    fx->settings.size = {0.1f, 0.3f};
    fx->settings.radius = 0.5f;
    fx->settings.gravity = {0, -3, 0};
    fx->settings.seed = seed;
    fx->Play();
    for (int i = 0; i < 120; ++i) w.Step(kStep);
    fx->Play();  // a second play draws new numbers, the same on every run
    // Half a second is short enough that the second play's burst is still alive, so the hash
    // covers its numbers too.
    for (int i = 0; i < 30; ++i) w.Step(kStep);
    return Hash(*fx);
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(Particles, PlayOnAwakeAndEmitByHand) {
  // A template is built whole before it wakes, so its settings are in place at Awake.
  world.BeginDeferAwake();
  auto* fx2 = world.CreateGameObject("Auto")->AddComponent<ParticleSystem>();
  fx2->settings.playOnAwake = true;
  fx2->settings.bursts = {{0, 4}};
  // Awake runs inside this call: the effect is already playing before the world has taken a step.
  world.EndDeferAwake();
  EXPECT_TRUE(fx2->IsPlaying());
  fx->Emit(3);
  EXPECT_EQ(fx->particleCount(), 3);
  EXPECT_FALSE(fx->IsPlaying());
  Step();
  EXPECT_EQ(fx2->particleCount(), 4);
  // With the step above this is 71 frames, past the one-second life set by the fixture.
  Step(70);
  EXPECT_EQ(fx->particleCount(), 0) << "hand-emitted particles live and die without playing";
}
