/*
 * Runs the pulse as a sequence that renews itself: when one round completes, PulseStart builds the
 * next without the start delay. _tween holds either the pulse or the return to the start scale, so
 * starting one kills the other, and pressing the item pauses whichever is running.
 */
#include "app/sprites/PulseObject.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Common {

namespace tween = engine::tween;

void PulseObject::Start() {
  RememberStartScale();
  if (_autoStart) PulseStart(_startDelay);
}

void PulseObject::RememberStartScale() {
  // Asked before the first update too, so a pulse never returns to a scale it did not start from.
  if (_startScaleKnown) return;
  _startScale = transform()->localScale();
  _startScaleKnown = true;
}

void PulseObject::PulseStart(float delay) {
  RememberStartScale();
  _tween.Kill();
  auto pulse = tween::Scale(transform(), _finishScale, _time).SetEase(_easeType).SetLoops(2, tween::LoopType::Yoyo);
  auto sequence = tween::NewSequence();
  sequence.AppendInterval(delay).Append(pulse).AppendInterval(_delayBetweenPulse);
  sequence.SetTarget(this).OnComplete([this] {
    // The finished handle is dropped first, so the Kill inside PulseStart does not reach the
    // sequence still completing.
    _tween = {};
    PulseStart(0);
  });
  _tween = sequence;
}

void PulseObject::PulseStop() {
  RememberStartScale();
  _tween.Kill();
  _tween = tween::Scale(transform(), _startScale, kStopTime);
  _tween.SetLink(this).OnComplete([this] { _tween = {}; });
}

void PulseObject::OnEnable() {
  engine::UIItem* item = _uiItem.get();
  if (!item) return;
  item->OnDown.Add([this] { _tween.Pause(); }, this);
  item->OnRelease.Add([this] { _tween.Play(); }, this);
  // Remembered so OnDisable unsubscribes from this very item, even if _uiItem has been reassigned
  // meanwhile.
  _subscribedItem = item;
}

void PulseObject::OnDisable() {
  if (engine::UIItem* item = _subscribedItem.get()) {
    item->OnDown.RemoveOwner(this);
    item->OnRelease.RemoveOwner(this);
  }
  _subscribedItem = {};
}

void PulseObject::OnDestroy() { _tween.Kill(); }

}  // namespace Common
