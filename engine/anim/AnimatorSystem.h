// Steps every enabled animator of one world once a frame on game time, in the order they were
// enabled, after the tweens and before LateUpdate.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Animator;
class World;

// After the tween manager's hook in the same phase: an animated property ends the frame with the
// animator's value.
constexpr int kAnimatorHookOrder = 100;

class AnimatorSystem {
 public:
  // The current world's system, made and hooked into the frame on first use; null without a world.
  static AnimatorSystem* Current();
  static AnimatorSystem* Existing();

  explicit AnimatorSystem(World& world) : world_(&world) {}
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Update(float dt);
  size_t count() const;

 private:
  World* world_;
  std::vector<Animator*> animators_;  // null where one left during an update
  bool updating_ = false;
};

}  // namespace engine
