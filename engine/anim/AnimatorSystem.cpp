/*
 * Keeps a list of plain animator pointers and advances them from a frame hook with the world
 * clock's delta time. The list owns nothing, so an animator must be removed before it is
 * destroyed.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace engine {

AnimatorSystem* AnimatorSystem::Existing() { return WorldSystem<AnimatorSystem>::Existing(); }

AnimatorSystem* AnimatorSystem::Current() {
  return WorldSystem<AnimatorSystem>::Current(FramePhase::Tween, kAnimatorHookOrder,
                                              [](AnimatorSystem& s, World& w) { s.Update(w.clock().deltaTime()); });
}

void AnimatorSystem::Add(Animator* animator) { animators_.push_back(animator); }

void AnimatorSystem::Remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  // Erasing during an update would shift later entries under the loop's index and skip one, so the
  // slot is nulled and Update sweeps it out afterwards.
  if (updating_) *it = nullptr;
  else animators_.erase(it);
}

void AnimatorSystem::Update(float dt) {
  updating_ = true;
  const size_t n = animators_.size();  // animators enabled during the update start next frame
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(dt);
  updating_ = false;
  std::erase(animators_, nullptr);
}

size_t AnimatorSystem::count() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
