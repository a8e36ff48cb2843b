/*
 * Shows a dot's state through colours, scale and a pulse, all read from the set it belongs to, so
 * Init has to come before any other state change. RefreshState lets only real changes through to
 * SetState, which applies the look. The pulse and the one-off scale tween both drive the same
 * sprite, so the order in which they are killed and started matters. How the line is drawn is left
 * to the derived classes, which get only a target or a length.
 */
#include "game/mechanics/pointsconnection/AbstractPointsConnectionSegment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/pointsconnection/PointsConnectionSet.h"
#include "ui/sprites/UniversalSprite.h"

namespace GameMechanicsStorage::PointsConnection {
namespace tween = engine::tween;

namespace {
// A pulse ends by easing the dot back to its state's size in this long.
constexpr float kPulseStopTime = 0.1f;
// A pulse starts this long after the dot began waiting.
constexpr float kPulseStartDelay = 0.3f;
}  // namespace

void AbstractPointsConnectionSegment::Init(PointsConnectionSet* set) {
  _pointsConnectionSet = set;
  // Cleared before the refresh, so a line left from an earlier connection collapses as well.
  _connected = false;
  RefreshState(PointsConnectionSegmentState::Inactive, 0);
}

void AbstractPointsConnectionSegment::RefreshState(PointsConnectionSegmentState state, float time) {
  // A target on the dot itself leaves the line no length. A connected dot skips this and keeps its
  // line.
  if (!_connected) SetTarget(transform()->position());
  if (state != _currentState) SetState(state, time);
}

void AbstractPointsConnectionSegment::SetState(PointsConnectionSegmentState state, float time) {
  // Stored before the pulse starts or stops, because both read the current state's scale.
  _currentState = state;
  const PointsConnectionSegmentStateData* data =
      _pointsConnectionSet ? _pointsConnectionSet->GetSegmentStateData(state) : nullptr;
  if (!data) return;
  if (_pointsConnectionSet->IsPulse) {
    if (state == PointsConnectionSegmentState::WaitingForConnect) StartPulse();
    else StopPulse();
  }
  if (_inner) _inner->SetColorValue(data->InnerColor());
  if (_outline) _outline->SetColorValue(data->OutlineColor());
  // StopPulse may just have started its own short scale tween; this one replaces it.
  _animation.Kill();
  if (!_parentSprite) return;
  if (time <= 0) {
    _parentSprite->SetLocalScale(engine::Vec3::One() * data->Scale());
    return;
  }
  _animation = tween::Scale(_parentSprite, data->Scale(), time);
}

void AbstractPointsConnectionSegment::StartPulse() {
  if (!_parentSprite || !_pointsConnectionSet) return;
  _pulseTween.Kill();
  const PointsConnectionSegmentStateData* data = _pointsConnectionSet->GetSegmentStateData(_currentState);
  const float scale = data ? data->Scale() : 1.0f;
  // With PulseDelay 1, scale 0.5 and PulseSize 1.2 the dot grows to 0.6 and shrinks back in half a
  // second each, then rests for 1 second. Yoyo plays every second loop backwards, so pulses come
  // in pairs with 2 seconds of rest between them.
  const float half = _pointsConnectionSet->PulseDelay * 0.5f;
  _pulseTween = tween::NewSequence();
  _pulseTween
      .Append(tween::Scale(_parentSprite, scale * _pointsConnectionSet->PulseSize, half).SetEase(tween::Ease::Linear))
      .Append(tween::Scale(_parentSprite, scale, half).SetEase(tween::Ease::Linear))
      .AppendInterval(_pointsConnectionSet->PulseDelay);
  _pulseTween.SetLoops(tween::kInfiniteLoops, tween::LoopType::Yoyo).SetDelay(kPulseStartDelay).SetTarget(this);
}

void AbstractPointsConnectionSegment::StopPulse() {
  // With no pulse running the scale is left alone, so ordinary state changes don't start an extra
  // tween.
  if (!_pulseTween.IsActive()) return;
  _pulseTween.Kill();
  if (!_parentSprite) return;
  const PointsConnectionSegmentStateData* data =
      _pointsConnectionSet ? _pointsConnectionSet->GetSegmentStateData(_currentState) : nullptr;
  _animation.Kill();
  _animation = tween::Scale(_parentSprite, data ? data->Scale() : 1.0f, kPulseStopTime);
}

void AbstractPointsConnectionSegment::Connect(AbstractPointsConnectionSegment* connectEnd) {
  if (connectEnd) SetTarget(connectEnd->transform()->position());
}

void AbstractPointsConnectionSegment::SetConnected() {
  // Set before the refresh, which would otherwise collapse the line that Connect has just fixed.
  _connected = true;
  RefreshState(PointsConnectionSegmentState::Connected, PointsConnectionSet::SegmentsScalingTime);
}

void AbstractPointsConnectionSegment::SetWaitingConnect() {
  RefreshState(PointsConnectionSegmentState::WaitingForConnect, PointsConnectionSet::SegmentsScalingTime);
}

void AbstractPointsConnectionSegment::OnDestroy() {
  _pulseTween.Kill();
  _animation.Kill();
}

}  // namespace GameMechanicsStorage::PointsConnection
