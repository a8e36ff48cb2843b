/*
 * Plays the reaction to a wrong drop as one tween sequence: shakes, a completion callback and, on
 * request, a shrink with particles. Execute builds the sequence up front, and its callbacks fire
 * later as the steps are reached. A particle system is borrowed from the pool, polled while it
 * plays and given back once it stops. The pool exists only if a prefab was set when Start ran;
 * without it the shrink goes ahead alone.
 */
#include "game/mechanics/bubble/DranAndDropFromBubbleWrongDragExecutor.h"

#include <cmath>

#include "app/random/Random.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace GameMechanicsStorage::DragAndDropFromBubble {

namespace tween = engine::tween;
using engine::Vec3;

namespace {
constexpr float kTwoPi = 6.28318530718f;

// A random direction in the x-y plane, every way equally likely.
Vec3 RandomPlaneDirection() {
  // Cosine and sine give a vector of length 1, so multiplying by kShakeDistance makes each shake
  // exactly that long.
  const float angle = Common::Random::Range(0.0f, kTwoPi);
  return {std::cos(angle), std::sin(angle), 0};
}
}  // namespace

void DranAndDropFromBubbleWrongDragExecutor::Start() {
  if (_wrongParticles.IsSet())
    _wrongParticlesPool =
        std::make_unique<Common::GenericPool<engine::ParticleSystem>>(_container, _wrongParticles, 1, transform());
}

void DranAndDropFromBubbleWrongDragExecutor::Execute(engine::Transform* tr, std::function<Vec3()> center,
                                                     std::function<void()> wrongActionComplete,
                                                     std::function<void()> wrongActionCompleteWithDisappear,
                                                     bool withDisappear) {
  // With nothing to shake, the callbacks run right away, in their usual order, so a caller waiting
  // on them still goes on.
  if (!tr) {
    if (wrongActionComplete) wrongActionComplete();
    if (withDisappear && wrongActionCompleteWithDisappear) wrongActionCompleteWithDisappear();
    return;
  }
  tween::Sequence seq = tween::NewSequence();
  // Taken once, before any movement: each shake is aimed from this same point, so offsets do not
  // add up.
  const Vec3 rest = tr->localPosition();
  for (int i = 0; i < kShakes; ++i) {
    // Two yoyo loops go out and back, 0.04 s each way. With the 0.08 s pause a shake takes 0.16 s,
    // so two of them put the completion callback at about 0.32 s.
    seq.Append(tween::LocalMove(tr, rest + RandomPlaneDirection() * kShakeDistance, kShakeTime)
                   .SetLoops(2, tween::LoopType::Yoyo)
                   .SetEase(tween::Ease::Linear));
    seq.AppendInterval(kShakePause);
  }
  seq.AppendCallback([wrongActionComplete] {
    if (wrongActionComplete) wrongActionComplete();
  });
  if (withDisappear) {
    seq.AppendCallback([this, tr, center, wrongActionCompleteWithDisappear] {
      // Created only when the sequence gets here. The sequence does not wait for it, so the
      // disappear callback hangs on this tween's own end.
      tween::Scale(tr, 0.0f, kDisappearTime).OnComplete([wrongActionCompleteWithDisappear] {
        if (wrongActionCompleteWithDisappear) wrongActionCompleteWithDisappear();
      });
      // The centre is asked for now, not when Execute was called, so a centre that has moved
      // meanwhile gives its current place. Without one, the item's own position serves.
      if (_wrongParticlesPool) PlayParticles(center ? center() : tr->position());
    });
  }
  seq.SetTarget(tr).SetLink(this);
}

void DranAndDropFromBubbleWrongDragExecutor::PlayParticles(Vec3 at) {
  engine::ParticleSystem* fx = _wrongParticlesPool->GetObjectFromPool();
  if (!fx) return;
  fx->transform()->SetPosition(at);
  fx->Play();
  WatchParticles(fx);
}

// Looked at every so often; back to the pool once it has stopped.
void DranAndDropFromBubbleWrongDragExecutor::WatchParticles(engine::Ref<engine::ParticleSystem> fx) {
  // Each check books the next one while the particles still play. The chain ends when they stop or
  // when the reference comes back null.
  tween::DelayedCall(kParticlesCheckInterval, [this, fx] {
    engine::ParticleSystem* p = fx.get();
    if (!p) return;
    if (p->IsPlaying()) WatchParticles(fx);
    else _wrongParticlesPool->ReleaseObject(p);
  }).SetLink(this);
}

namespace DranAndDropFromBubbleWrongDragExecutorInstaller {
void Install(engine::di::Container& c, DranAndDropFromBubbleWrongDragExecutor* _wrongActionsExecutor) {
  if (!_wrongActionsExecutor) {
    engine::Log::Error("DranAndDropFromBubbleWrongDragExecutorInstaller: no executor given; wrong drops won't shake");
    return;
  }
  c.Bind<DranAndDropFromBubbleWrongDragExecutor>().FromInstance(_wrongActionsExecutor).AsSingle();
}
}  // namespace DranAndDropFromBubbleWrongDragExecutorInstaller

}  // namespace GameMechanicsStorage::DragAndDropFromBubble
