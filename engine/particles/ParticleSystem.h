// A particle effect: emits sprites by bursts and at a rate, moves them with their start velocity
// and gravity, fades and sizes them over their life, and draws them in one batch. Runs on game
// time in Update; seeded, so an effect plays the same way on every run.
#pragma once
#include <memory>
#include <vector>

#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticleStop { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderable {
 public:
  struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0;
    Color color;
  };

  ParticleSettings settings;
  std::shared_ptr<Sprite> sprite;  // none draws plain squares
  BlendMode blend = BlendMode::Alpha;

  // Starts a cycle (bursts again) even while playing; living particles stay.
  void Play();
  // Emission ends now; without clearing, the particles already out live their lives.
  void Stop(ParticleStop how = ParticleStop::StopEmitting);
  void Clear() { particles_.clear(); }
  // From Play until stopped, or until a cycle that does not loop has ended and its last particle died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Emits `count` particles now (up to the limit), playing or not.
  void Emit(int count);
  // Moves the effect on by `dt` seconds; Update calls it with the frame's game time.
  void Simulate(float dt);

  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void Draw(DrawList& list) override;
  Bounds bounds() const override;

 private:
  void Spawn();

  std::vector<Particle> particles_;
  ParticleRandom random_;
  uint64_t plays_ = 0;
  double cycleTime_ = 0;
  bool fresh_ = false;  // the cycle's time 0 is still due (bursts at 0)
  double rateCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  std::vector<RenderVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
