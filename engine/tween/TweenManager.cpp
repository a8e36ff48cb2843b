#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {
TweenManager* TweenManager::Existing() { return WorldSystem<TweenManager>::Existing(); }

TweenManager* TweenManager::Current() {
  return WorldSystem<TweenManager>::Current(FramePhase::Tween, 0, [](TweenManager& m, World&) { m.Update(); });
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
