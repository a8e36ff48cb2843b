// What a wrong drop looks like: the item shakes twice and, when it is to disappear, shrinks away
// with a puff of particles from a small pool. One per scene, bound by its installer.
#pragma once
#include <functional>
#include <memory>

#include "app/pools/GenericPool.h"
#include "engine/core/Component.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Vec3.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
class Transform;
namespace di {
class Container;
}
}  // namespace engine

namespace GameMechanicsStorage::DragAndDropFromBubble {

class DranAndDropFromBubbleWrongDragExecutor : public engine::Component {
 public:
  static constexpr int kShakes = 2;
  static constexpr float kShakeDistance = 0.2f;
  static constexpr float kShakeTime = 0.04f;
  static constexpr float kShakePause = 0.08f;
  static constexpr float kDisappearTime = 0.1f;
  static constexpr float kParticlesCheckInterval = 0.1f;

  engine::Prefab _wrongParticles;  // may be unset: no particles

  void Inject(engine::di::Container& c) override { _container = &c; }
  void Start() override;

  // Shakes `tr`, then `wrongActionComplete`; with `withDisappear` it then shrinks `tr` away
  // (`wrongActionCompleteWithDisappear` after that, if given) and puffs particles at `center()`.
  void Execute(engine::Transform* tr, std::function<engine::Vec3()> center, std::function<void()> wrongActionComplete,
               std::function<void()> wrongActionCompleteWithDisappear, bool withDisappear);

 private:
  void PlayParticles(engine::Vec3 at);
  void WatchParticles(engine::Ref<engine::ParticleSystem> fx);

  engine::di::Container* _container = nullptr;
  std::unique_ptr<Common::GenericPool<engine::ParticleSystem>> _wrongParticlesPool;
};

// Binds the scene's executor as the one instance items are given.
namespace DranAndDropFromBubbleWrongDragExecutorInstaller {
void Install(engine::di::Container& c, DranAndDropFromBubbleWrongDragExecutor* _wrongActionsExecutor);
}

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
