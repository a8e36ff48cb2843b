/*
 * Starts endless linear or eased tweens on transforms assigned from outside, each in its
 * component's Start. A missing transform is logged and leaves that component idle.
 */
#include "game/ambient/AmbientAnimations.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {
using engine::tween::Ease;
using engine::tween::kInfiniteLoops;
using engine::tween::LoopType;

bool Present(engine::Transform* t, const char* who) {
  if (t) return true;
  engine::Log::Warning(std::string(who) + ": nothing to animate; it stays still");
  return false;
}
}  // namespace

void SunAnimation::Start() {
  if (!Present(_rays, "SunAnimation")) return;
  // A full turn ends in the orientation it began with, so the restart shows no jump.
  engine::tween::LocalRotate(_rays, {0, 0, 360}, kTurnTime, engine::tween::RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(kInfiniteLoops, LoopType::Restart);
}

void FireAnimation::Start() {
  if (!Present(_scaledObject, "FireAnimation")) return;
  engine::tween::ScaleY(_scaledObject, kFlickerScaleY, kFlickerTime)
      .SetEase(Ease::Linear)
      .SetLoops(kInfiniteLoops, LoopType::Restart);
}

void SkyMoveAnimation::Start() {
  if (!Present(_cloud, "SkyMoveAnimation")) return;
  engine::tween::LocalMoveX(_cloud, _offset, _movetime)
      .SetEase(Ease::Linear)
      .SetLoops(kInfiniteLoops, LoopType::Restart);
}

void Glare::Start() {
  if (!Present(_glares, "Glare")) return;
  // Copied to a local so that the callback captures the transform and not this component.
  engine::Transform* glint = _glares;
  auto seq = engine::tween::NewSequence();
  seq.Append(engine::tween::LocalMove(glint, {_moveDistance, 0, 0}, _moveTime).SetEase(Ease::InOutExpo));
  // Placed before the interval, so the glint spends the wait at local zero and not at the far end.
  seq.AppendCallback([glint] { glint->SetLocalPosition({0, 0, 0}); });
  seq.AppendInterval(_delay);
  seq.SetLoops(kInfiniteLoops, LoopType::Restart);
  seq.SetTarget(glint);
}
