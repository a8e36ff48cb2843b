// A system the current world steps once a frame (the tweens, the animators): kept in the run
// context, made and hooked into the world's frame on first use, made anew when another world asks,
// and dropped with the world's frame hooks, so what it holds goes with its world. A world ends
// within the run it was made in.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/RunContext.h"
#include "engine/core/World.h"

namespace engine {

template <typename T>
class WorldSystem {
 public:
  using Step = void (*)(T& system, World& world);

  // The current world's T, made as T(world) and hooked into `phase` at `order` (running `step`)
  // on first use; null without a world.
  static T* Current(FramePhase phase, int order, Step step) {
    if (!World::Exists()) return nullptr;
    World& world = World::Get();
    Slot& slot = RunContext::Current().get<Slot>();
    if (slot.system && slot.worldId == world.id()) return slot.system.get();
    auto system = std::make_shared<T>(world);
    slot = Slot{world.id(), system};
    World* w = &world;
    auto unbind = std::make_shared<Unbind>(&RunContext::Current(), world.id());
    // The hook shares the system, so it stays valid for as long as the world runs it.
    world.AddFrameHook(
        phase, [system, w, step, unbind] { step(*system, *w); }, order);
    return system.get();
  }
  // The current world's T if it has one; never makes one.
  static T* Existing() {
    if (!World::Exists()) return nullptr;
    Slot* slot = RunContext::Current().find<Slot>();
    return slot && slot->system && slot->worldId == World::Get().id() ? slot->system.get() : nullptr;
  }

 private:
  struct Slot {
    uint64_t worldId = 0;
    std::shared_ptr<T> system;
  };
  // Carried by the hook: when the world drops its hooks, the run drops the world's system.
  struct Unbind {
    Unbind(RunContext* r, uint64_t id) : run(r), worldId(id) {}
    Unbind(const Unbind&) = delete;
    Unbind& operator=(const Unbind&) = delete;
    ~Unbind() {
      if (Slot* slot = run->find<Slot>(); slot && slot->worldId == worldId) slot->system.reset();
    }
    RunContext* run;
    uint64_t worldId;
  };
};

}  // namespace engine
