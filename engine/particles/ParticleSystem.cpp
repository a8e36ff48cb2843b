/*
 * Runs an effect as a pool of particles that Simulate advances and Draw turns into one triangle
 * list. Play seeds the generator and opens a cycle; each Simulate then ages, removes and moves the
 * particles already out, and after that emits the new ones due in that slice of the cycle. Both
 * bursts and the rate go through Emit to Spawn, which enforces the particle limit and picks the
 * start values. Positions stay in the space chosen in the settings, so Draw and bounds apply the
 * object's matrix to local particles, while world particles were transformed at birth.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::Awake() {
  if (settings.playOnAwake) Play();
}

void ParticleSystem::Update() {
  if (CurrentWorld::Exists()) Simulate(CurrentWorld::clock().deltaTime());
}

void ParticleSystem::Play() {
  // Each play draws its own numbers, in the same order on every run.
  random_.Seed(settings.seed, plays_++);
  // Only the cycle's state is reset here; particles_ is left alone, so an earlier play's particles
  // still count towards the limit.
  cycleTime_ = 0;
  fresh_ = true;
  rateCarry_ = 0;
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(ParticleStop how) {
  playing_ = false;
  emitting_ = false;
  if (how == ParticleStop::StopEmittingAndClear) Clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // The limit is tested before any number is drawn, so a refused particle does not shift the
  // random sequence. A negative maxParticles counts as 0.
  if (static_cast<int>(particles_.size()) >= std::max(0, settings.maxParticles)) return;
  Particle p;
  // The spread is the full width of the fan: 90 gives up to 45 degrees either side of the
  // direction. A zero direction has atan2(0, 0) = 0 and so points along +x. The order of the draws
  // from here down is part of what makes a seed repeatable; reordering them changes existing
  // effects.
  const float angle = std::atan2(settings.direction.y, settings.direction.x) +
                      random_.Range(-0.5f, 0.5f) * std::clamp(settings.spread, 0.0f, 360.0f) * kDeg2Rad;
  const float speed = random_.Range(settings.speed.min, settings.speed.max);
  Vec3 offset{};
  if (settings.radius > 0) {
    // Uniform over the disc: the square root keeps the centre from crowding.
    const float r = settings.radius * std::sqrt(random_.Value());
    const float a = random_.Value() * 2 * kPi;
    offset = {r * std::cos(a), r * std::sin(a), 0};
  }
  Vec3 velocity{std::cos(angle) * speed, std::sin(angle) * speed, 0};
  // The floor keeps the lifetime above zero, since ColorOf and SizeOf divide by it.
  p.lifetime = std::max(1e-3f, random_.Range(settings.lifetime.min, settings.lifetime.max));
  p.size = random_.Range(settings.size.min, settings.size.max);
  p.color = settings.startColor;
  if (settings.space == ParticleSpace::World) {
    const Transform* t = transform();
    p.position = t->TransformPoint(offset);
    // Only the rotation is applied, so the object's scale moves the start point but does not
    // change the speed.
    p.velocity = t->rotation() * velocity;
  } else {
    p.position = offset;
    p.velocity = velocity;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // A dt of 0 still goes through, and on a fresh cycle it fires the bursts set at time 0.
  if (dt < 0) return;
  Vec3 gravity = settings.gravity;
  // Local particles move in the object's frame, so world gravity is turned into that frame to keep
  // pulling the same way when the object rotates.
  if (settings.space == ParticleSpace::Local && (gravity.x != 0 || gravity.y != 0 || gravity.z != 0))
    gravity = transform()->worldToLocal().MultiplyVector(gravity);
  for (auto& p : particles_) p.age += dt;
  // The dead go before emission, which frees their places under the limit for this step's new
  // particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  for (auto& p : particles_) {
    // Velocity changes before position, so this step's gravity already counts in the move.
    // Particles emitted below stay at their start point until the next call.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }

  if (emitting_) {
    const double duration = std::max(1e-3, static_cast<double>(settings.duration));
    double t0 = cycleTime_;
    double t1 = cycleTime_ + dt;
    bool inclusive = fresh_;
    fresh_ = false;
    // A cycle at a time: a looping effect bursts again in every cycle it passes.
    while (true) {
      const double end = std::min(t1, duration);
      // Each pass covers the times after t0 up to and including end, so a burst on a step boundary
      // fires once. With duration 1, cycleTime_ 0.9 and dt 0.3, the first pass covers 0.9 to 1 and
      // the second 0 to 0.2, this time with 0 included.
      for (const auto& b : settings.bursts)
        if ((inclusive ? b.time >= t0 : b.time > t0) && b.time <= end) Emit(b.count);
      // The fraction left over is carried on: at a rate of 10 and steps of 0.016 each step adds
      // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
      rateCarry_ += settings.rateOverTime * (end - t0);
      const auto n = static_cast<int>(std::floor(rateCarry_));
      rateCarry_ -= n;
      Emit(n);
      if (t1 < duration) {
        cycleTime_ = t1;
        break;
      }
      if (!settings.looping) {
        emitting_ = false;
        cycleTime_ = duration;
        break;
      }
      t0 = 0;
      t1 -= duration;
      inclusive = true;
      if (t1 <= 0) {  // landed exactly on the cycle's end: its time 0 is next
        cycleTime_ = 0;
        fresh_ = true;
        break;
      }
    }
  }
  // A finished cycle still counts as playing until its last particle has died.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  // Simulate removes particles once age reaches lifetime, so for the survivors this fraction stays
  // below 1.
  return p.color * settings.colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * settings.sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

void ParticleSystem::Draw(DrawList& list) {
  if (particles_.empty()) return;
  vertices_.clear();
  indices_.clear();
  const bool local = settings.space == ParticleSpace::Local;
  const Mat4& toWorld = transform()->localToWorld();
  Vec2 uv0{0, 0}, uv1{1, 1};
  float aspect = 1;  // height over width
  if (sprite) {
    uv0 = sprite->uvMin();
    uv1 = sprite->uvMax();
    // Size is the width, and height follows the sprite's shape: a 64 by 32 sprite gives 0.5. A
    // zero width keeps the square.
    if (sprite->rect().width > 0) aspect = sprite->rect().height / sprite->rect().width;
  }
  for (const auto& p : particles_) {
    const Color32 c = Color32::From(ColorOf(p));
    if (c.a == 0) continue;
    const float hw = SizeOf(p) * 0.5f, hh = hw * aspect;
    Vec3 corners[4] = {p.position + Vec3{-hw, -hh, 0}, p.position + Vec3{hw, -hh, 0}, p.position + Vec3{hw, hh, 0},
                       p.position + Vec3{-hw, hh, 0}};
    if (local)
      for (auto& v : corners) v = toWorld.MultiplyPoint(v);
    // Indices count from the quad's first vertex, so the second quad, with base 4, gets 4, 5, 6
    // and 4, 6, 7. Skipped particles add no vertices, which is why the loop's position cannot
    // serve as the base.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({corners[0], c, {uv0.x, uv0.y}});
    vertices_.push_back({corners[1], c, {uv1.x, uv0.y}});
    vertices_.push_back({corners[2], c, {uv1.x, uv1.y}});
    vertices_.push_back({corners[3], c, {uv0.x, uv1.y}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  if (vertices_.empty()) return;
  list.AddTriangles(sprite ? sprite->texture().get() : nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                    indices_.data(), static_cast<int>(indices_.size()), blend);
}

Bounds ParticleSystem::bounds() const {
  // With no particles the box shrinks to the object's own position.
  if (particles_.empty()) return {transform()->position(), {}};
  const bool local = settings.space == ParticleSpace::Local;
  const Mat4& toWorld = transform()->localToWorld();
  float aspect = 1;
  if (sprite && sprite->rect().width > 0) aspect = sprite->rect().height / sprite->rect().width;
  bool first = true;
  Bounds b;
  for (const auto& p : particles_) {
    const float hw = SizeOf(p) * 0.5f, hh = hw * aspect;
    for (Vec3 d : {Vec3{-hw, -hh, 0}, Vec3{hw, -hh, 0}, Vec3{hw, hh, 0}, Vec3{-hw, hh, 0}}) {
      Vec3 v = p.position + d;
      if (local) v = toWorld.MultiplyPoint(v);
      // The first corner starts the box, so the default value of b never becomes part of it.
      if (first) b = {v, {}};
      else b.Encapsulate(v);
      first = false;
    }
  }
  return b;
}

}  // namespace engine
