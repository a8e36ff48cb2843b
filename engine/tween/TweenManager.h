// Runs the tweens of one world: updates every running tween once per frame (Tween phase, on game
// or unscaled time), drops the dead ones, and finds tweens by id or target.
#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace engine::tween {

class TweenCore;

class TweenManager {
 public:
  // The current world's manager, made and hooked into the frame on first use; null without a world.
  static TweenManager* Current();
  // The current world's manager if it has one; never makes one.
  static TweenManager* Existing();

  explicit TweenManager(World& world) : world_(&world) {}
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Add(std::shared_ptr<TweenCore> core);
  // One frame: every tween that was running when the frame's update began moves on.
  void Update();

  // Running (not killed, not nested) tweens that match, in creation order, taken before any of
  // them runs a callback, so the visit survives tweens made or killed meanwhile.
  std::vector<std::shared_ptr<TweenCore>> Matching(const std::function<bool(const TweenCore&)>& pred) const;
  size_t AliveCount() const;

 private:
  World* world_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine::tween
