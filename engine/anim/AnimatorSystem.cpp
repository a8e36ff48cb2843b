#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One system per world; the frame hook owns it, so it goes with the world.
std::vector<std::pair<World*, std::weak_ptr<AnimatorSystem>>>& Registry() {
  static std::vector<std::pair<World*, std::weak_ptr<AnimatorSystem>>> registry;
  return registry;
}

AnimatorSystem* Find(World* world) {
  auto& reg = Registry();
  std::erase_if(reg, [](const auto& e) { return e.second.expired(); });
  for (auto& [w, s] : reg)
    if (w == world) return s.lock().get();
  return nullptr;
}

}  // namespace

AnimatorSystem* AnimatorSystem::Existing() {
  if (!World::Exists()) return nullptr;
  return Find(&World::Get());
}

AnimatorSystem* AnimatorSystem::Current() {
  if (!World::Exists()) return nullptr;
  World& world = World::Get();
  if (AnimatorSystem* s = Find(&world)) return s;
  auto system = std::make_shared<AnimatorSystem>(world);
  Registry().emplace_back(&world, system);
  World* w = &world;
  world.AddFrameHook(
      FramePhase::Tween, [system, w] { system->Update(w->clock().deltaTime()); }, kAnimatorHookOrder);
  return system.get();
}

void AnimatorSystem::Add(Animator* animator) { animators_.push_back(animator); }

void AnimatorSystem::Remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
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
