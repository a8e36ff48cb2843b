/*
 * Takes one pooled fruit through a throw: the arc, the cut and the return to the pool. An uncut
 * fruit is released by the callback at the end of its arc. A pop kills the tweens on the fruit's
 * own transform, that callback included, and from then on the two halves decide the release by
 * counting themselves down. Every release first restores the whole fruit, using the poses stored
 * when it woke, so those must be taken before any cut moves the halves.
 */
#include "game/mechanics/fruitslice/SliceableFruit.h"

#include <algorithm>

#include "app/random/Random.h"
#include "app/sprites/SpriteRendererExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/fruitslice/IFruitSliceController.h"

namespace Games::FruitSlice {
namespace tween = engine::tween;
using engine::Vec3;

void SliceableFruit::Awake() {
  AbstractToucheObject::Awake();
  if (_left) _leftPose = {_left->localPosition(), _left->localRotation()};
  if (_right) _rightPose = {_right->localPosition(), _right->localRotation()};
}

// The spin is tied to the transform as its target, so a cut or OnDisable can stop it with a single
// Kill.
void SliceableFruit::OnEnable() {
  AbstractToucheObject::OnEnable();
  // A full turn about z every few seconds, for as long as it flies.
  tween::LocalRotate(transform(), {0, 0, 360}, kSpinTime, tween::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(tween::Ease::Linear)
      .SetLoops(tween::kInfiniteLoops, tween::LoopType::Incremental)
      .SetTarget(transform());
}

void SliceableFruit::OnDisable() {
  AbstractToucheObject::OnDisable();
  // The spin loops without end, and a pending arc would still call Release, so neither may outlive
  // the fruit's active time.
  tween::Kill(transform());
}

void SliceableFruit::Initialize(IFruitSliceController* gameController, Pool* pool, engine::Transform* leftBorder,
                                engine::Transform* rightBorder) {
  _gameController = gameController;
  _releasePool = pool;
  _leftBorder = leftBorder;
  _rightBorder = rightBorder;
}

void SliceableFruit::Launch(const std::vector<Vec3>& movePath, Vec3 cuttedEndPoint,
                            std::function<void()> onCuttedPartsDropped, float delay) {
  _cuttedEndPoint = cuttedEndPoint;
  _onCuttedPartsDropped = std::move(onCuttedPartsDropped);
  // The arc reads points 0, 1 and 2, so a shorter path can't be flown. Points after the third are
  // ignored.
  if (movePath.size() < 3) {
    engine::Log::Error("SliceableFruit: a throw needs three points, not " + std::to_string(movePath.size()) +
                       "; the fruit goes back to its pool");
    Release();
    return;
  }
  // The position is set at once, even with a delay: the fruit waits at the start of the arc.
  transform()->SetPosition(movePath[0]);
  auto arc = tween::NewSequence();
  // Slowing towards the apex and speeding up after it makes the arc look like a throw. Uncut, the
  // fruit is released 4 seconds after the delay.
  arc.Append(tween::Move(transform(), movePath[1], kArcHalfTime).SetEase(tween::Ease::OutCubic))
      .Append(tween::Move(transform(), movePath[2], kArcHalfTime).SetEase(tween::Ease::InCubic))
      .AppendCallback([this] { Release(); });
  arc.SetDelay(delay).SetTarget(transform());
}

void SliceableFruit::PopFruit() {
  // The collider goes off before anything else, so the swipe's next test point doesn't pop the
  // same fruit again.
  SetColliderState(false);
  if (_gameController) _gameController->FruitCutted();
  RAZVALIT();
}

// With x = 1, border 6 and direction 1 the room is 5, so the half lands between 3 and 6. With
// border 2 the room is only 1, which also lowers the minimum to 1, and the half lands on the
// border. With no room it falls straight down.
float SliceableFruit::FallX(float x, float borderX, float direction) {
  // Room up to the border; none when the half is already past it.
  const float room = std::max(0.0f, (borderX - x) * direction);
  const float shift = Common::Random::Range(std::min(kMinFallShift, room), room);
  return x + direction * shift;
}

void SliceableFruit::RAZVALIT() {
  _cut = true;
  _partsDown = 0;
  // Ends the spin and the arc. If the arc's callback survived, it would release the fruit while
  // its halves are still falling.
  tween::Kill(transform());
  if (_leftBorder) {
    Vec3 p = transform()->position();
    p.z = _leftBorder->position().z;
    transform()->SetPosition(p);
  }
  if (_middle) Common::SpriteRendererExtensions::SetAlpha(_middle, 0, kWholeFadeTime);
  if (_cutFx) _cutFx->Play();
  // Without both halves there is no fall to wait for, so both are counted down at once and the
  // second count releases the fruit.
  if (!_left || !_right) {
    PartDropped();
    PartDropped();
    return;
  }
  // The spin may have turned the fruit over by now, so the sides are chosen by world x, not by
  // field: after half a turn `_right` is the left part.
  engine::Transform* rightPart = _right->position().x >= _left->position().x ? _right : _left;
  engine::Transform* leftPart = rightPart == _right ? _left : _right;
  // Landing points are worked out before the push moves the halves. A missing border counts as x =
  // 0.
  const float rightFall = FallX(rightPart->position().x, _rightBorder ? _rightBorder->position().x : 0, 1);
  const float leftFall = FallX(leftPart->position().x, _leftBorder ? _leftBorder->position().x : 0, -1);
  tween::LocalMoveX(_right, kPushDistance, kPushTime)
      .SetRelative()
      .SetEase(tween::Ease::InOutSine)
      .SetTarget(_right)
      .OnComplete([this, rightPart, rightFall] { Fall(_right, rightPart, rightFall, -kFallTurn, false); });
  tween::LocalMoveX(_left, -kPushDistance, kPushTime)
      .SetRelative()
      .SetEase(tween::Ease::InOutSine)
      .SetTarget(_left)
      .OnComplete([this, leftPart, leftFall] { Fall(_left, leftPart, leftFall, kFallTurn, true); });
}

// `pushed` is the half whose push has just ended, `part` the one that takes this side's turn and
// fall. They differ when the spin had swapped the sides at the cut.
void SliceableFruit::Fall(engine::Transform* pushed, engine::Transform* part, float fallX, float turn, bool last) {
  Vec3 p = pushed->position();
  p.z = _cuttedEndPoint.z;
  pushed->SetPosition(p);
  tween::Rotate(part, {0, 0, turn}, kFallTime, tween::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(tween::Ease::InOutSine)
      .SetTarget(part);
  // The move starts after the turn and outlasts it, so it is the one that reports the landing,
  // 0.35 + 0.15 + 1.3 = 1.8 seconds after the cut.
  tween::Move(part, {fallX, _cuttedEndPoint.y, _cuttedEndPoint.z}, kFallTime)
      .SetDelay(kFallDelay)
      .SetEase(tween::Ease::InOutSine)
      .SetTarget(part)
      .OnComplete([this] { PartDropped(); });
  // Only the `_left` push passes `last`, so the callback runs once per cut, as the fall begins.
  if (last && _onCuttedPartsDropped) _onCuttedPartsDropped();
}

void SliceableFruit::PartDropped() {
  // Both halves are down: the fruit is ready to be thrown again.
  if (++_partsDown == 2) Release();
}

void SliceableFruit::Release() {
  // Restoring comes first, so the pool gets back a whole fruit.
  Restore();
  if (_releasePool) _releasePool->ReleaseObject(this);
  else gameObject()->SetActive(false);
}

void SliceableFruit::Restore() {
  SetColliderState(true);
  if (_cut) {
    if (_left) {
      // The tween is killed before the pose is set, or it would go on moving the half away from
      // it.
      tween::Kill(_left);
      _left->SetLocalPosition(_leftPose.position);
      _left->SetLocalRotation(_leftPose.rotation);
    }
    if (_right) {
      tween::Kill(_right);
      _right->SetLocalPosition(_rightPose.position);
      _right->SetLocalRotation(_rightPose.rotation);
    }
    if (_middle) {
      tween::Kill(_middle);
      _middle->color.a = 1;
    }
    if (_cutFx) _cutFx->Stop(engine::ParticleStop::StopEmittingAndClear);
  }
  _cut = false;
  // This stands outside the cut branch because the spin turns uncut fruits too.
  transform()->SetLocalRotation({});
}

}  // namespace Games::FruitSlice
