// What a particle effect looks like and how it emits: timing, bursts and rate, start values with
// their random ranges, spread, gravity, colour and size over life, the particle limit and the seed.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/particles/ParticleCurve.h"
#include "engine/particles/ParticleGradient.h"

namespace engine {

// Local: particles ride along with the object. World: once emitted they stay where they are.
enum class ParticleSpace { Local, World };

constexpr uint32_t kDefaultParticleSeed = 0x5eed1e55u;
constexpr int kDefaultMaxParticles = 100;

struct ParticleRange {
  float min = 0;
  float max = 0;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 0;
};

struct ParticleSettings {
  float duration = 1;  // one emission cycle, seconds
  bool looping = false;
  bool playOnAwake = false;
  float rateOverTime = 0;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleRange lifetime{1, 1};
  ParticleRange speed{1, 1};
  ParticleRange size{0.2f, 0.2f};  // world units across (local units in local space)
  Color startColor = Color::White();
  Vec2 direction{0, 1};                // in the object's plane
  float spread = 360;                  // degrees around `direction` the start velocity may turn, in all
  float radius = 0;                    // particles start within this distance of the object
  Vec3 gravity{};                      // world units per second squared
  ParticleGradient colorOverLifetime;  // multiplies startColor
  ParticleCurve sizeOverLifetime;      // multiplies the start size
  int maxParticles = kDefaultMaxParticles;
  ParticleSpace space = ParticleSpace::World;
  uint32_t seed = kDefaultParticleSeed;
};

}  // namespace engine
