#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {
namespace {

// One manager per world. The frame hook owns the manager, so it goes with the world's hooks when
// the world is destroyed, and a later world at the same address finds an expired entry.
std::vector<std::pair<World*, std::weak_ptr<TweenManager>>>& Registry() {
  static std::vector<std::pair<World*, std::weak_ptr<TweenManager>>> registry;
  return registry;
}

TweenManager* Find(World* world) {
  auto& reg = Registry();
  std::erase_if(reg, [](const auto& e) { return e.second.expired(); });
  for (auto& [w, m] : reg)
    if (w == world) return m.lock().get();
  return nullptr;
}

}  // namespace

TweenManager* TweenManager::Existing() {
  if (!World::Exists()) return nullptr;
  return Find(&World::Get());
}

TweenManager* TweenManager::Current() {
  if (!World::Exists()) return nullptr;
  World& world = World::Get();
  if (TweenManager* m = Find(&world)) return m;
  auto manager = std::make_shared<TweenManager>(world);
  Registry().emplace_back(&world, manager);
  world.AddFrameHook(FramePhase::Tween, [manager] { manager->Update(); });
  return manager.get();
}

void TweenManager::Add(std::shared_ptr<TweenCore> core) { tweens_.push_back(std::move(core)); }

void TweenManager::Update() {
  const Clock& clock = world_->clock();
  const double scaled = clock.deltaTime();
  const double unscaled = clock.unscaledDeltaTime();
  const size_t count = tweens_.size();  // tweens made during the update start next frame
  bool anyGone = false;
  for (size_t i = 0; i < count; ++i) {
    // The vector may grow meanwhile, but nothing leaves it before the loop ends.
    TweenCore* t = tweens_[i].get();
    t->Advance(t->ignoreTimeScale ? unscaled : scaled);
    // Noted here while the tween is in cache; one killed later this frame goes next frame.
    anyGone = anyGone || t->killed || t->parent;
  }
  if (anyGone) std::erase_if(tweens_, [](const auto& t) { return t->killed || t->parent; });
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::Matching(
    const std::function<bool(const TweenCore&)>& pred) const {
  std::vector<std::shared_ptr<TweenCore>> out;
  for (const auto& t : tweens_)
    if (!t->killed && !t->parent && pred(*t)) out.push_back(t);
  return out;
}

size_t TweenManager::AliveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->parent; }));
}

}  // namespace engine::tween
