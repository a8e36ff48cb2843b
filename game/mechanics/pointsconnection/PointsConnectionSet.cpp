/*
 * Walks a finger through the dots by keeping one pair at a time: the active dot, whose line
 * follows the finger, and the next dot, the only one that Connect accepts. StartStroking readies
 * the dots and, directly or after the show-in coroutine, lets ActivateSegment set the first pair.
 * SetDrawingPos then stretches the line, and Connect fixes it and either moves the pair on or
 * finishes the figure. Input has an effect only while _isDrawing is true.
 */
#include "game/mechanics/pointsconnection/PointsConnectionSet.h"

#include "app/sprites/SpriteRendererExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/pointsconnection/AbstractPointsConnectionSegment.h"

namespace GameMechanicsStorage::PointsConnection {
namespace tween = engine::tween;

// The parent has to be switched on again here because EndConnection hides it when a figure
// finishes. Empty entries in the list are skipped.
void PointsConnectionSet::InitSegments() {
  if (_segmentsParent) _segmentsParent->SetActive(true);
  for (AbstractPointsConnectionSegment* s : _segments)
    if (s) s->Init(this);
}

void PointsConnectionSet::StartStroking(bool withAnimation) {
  // A show-in still running from an earlier call is stopped first; otherwise it would later turn
  // drawing on and activate dot 0 a second time.
  if (_show) StopCoroutine(_show);
  _show = 0;
  _isDrawing = false;
  if (_segments.empty()) {
    // Nothing to join: the figure is done before it starts.
    engine::Log::Warning("PointsConnectionSet: '" + gameObject()->name() + "' has no dots; it ends at once");
    _isComplete = true;
    EndConnection();
    return;
  }
  InitSegments();
  if (withAnimation) {
    _show = StartCoroutine(ShowCoroutine());
    return;
  }
  _isDrawing = true;
  ActivateSegment(0);
}

engine::Coroutine PointsConnectionSet::ShowCoroutine() {
  InitSegments();
  for (AbstractPointsConnectionSegment* s : _segments)
    if (s) s->transform()->SetLocalScale(engine::Vec3::Zero());
  // The picture's own scale and alpha are read before they are overwritten, since they are the
  // values the two tweens return to.
  if (_itemSprite) {
    engine::Transform* item = _itemSprite->transform();
    const engine::Vec3 scale = item->localScale();
    const float alpha = _itemSprite->color.a;
    _itemSprite->color.a = 0;
    item->SetLocalScale(scale * 0.5f);
    co_await engine::NextFrame{};
    Common::SpriteRendererExtensions::SetAlpha(_itemSprite, alpha, kItemShowTime);
    tween::Scale(item, scale, kItemShowTime).SetEase(tween::Ease::OutBack);
    co_await engine::WaitForSeconds{kAfterItemWait};
  }
  for (size_t i = 0; i < _segments.size(); ++i)
    if (_segments[i])
      tween::Scale(_segments[i]->transform(), 1.0f, kSegmentShowTime)
          .SetDelay(static_cast<float>(i) * kSegmentShowStep);
  // Dot i starts after i * 0.1 s and pops for 0.25 s. With 5 dots the last one is full size at
  // 0.65 s and this wait lasts 0.75 s, so drawing starts only after every pop has ended.
  co_await engine::WaitForSeconds{static_cast<double>(_segments.size()) * kSegmentShowStep + kSegmentShowTime};
  _show = 0;
  OnStrokingCompleted.Invoke();
  _isDrawing = true;
  ActivateSegment(0);
}

// The next index wraps: with 4 dots, index 3 pairs the last dot with dot 0, which closes a circled
// figure. An index out of range leaves the current pair as it is.
void PointsConnectionSet::ActivateSegment(int index) {
  const int count = static_cast<int>(_segments.size());
  if (index < 0 || index >= count) return;
  _currentIndex = index;
  _activeSegment = _segments[static_cast<size_t>(index)];
  _nextSegment = _segments[static_cast<size_t>(index == count - 1 ? 0 : index + 1)];
  if (_activeSegment) _activeSegment->SetConnected();
  if (_nextSegment) _nextSegment->SetWaitingConnect();
}

void PointsConnectionSet::CollapseActiveLine() {
  if (_activeSegment) _activeSegment->SetTarget(_activeSegment->transform()->position());
}

void PointsConnectionSet::StopStroking() {
  // The line collapses only if drawing was on. Connect turns drawing off when the figure is
  // finished, so a later call here leaves the fixed closing line alone.
  if (_isDrawing) CollapseActiveLine();
  _isDrawing = false;
}

void PointsConnectionSet::SetStrokingState(bool state) {
  _isDrawing = state;
  if (!state) CollapseActiveLine();
}

void PointsConnectionSet::EndConnection() {
  if (_segmentsParent) _segmentsParent->SetActive(false);
  OnSetCompleted.Invoke();
}

void PointsConnectionSet::SetDrawingPos(engine::Vec3 targetPos) {
  if (_isDrawing && _activeSegment) _activeSegment->SetTarget(targetPos);
}

// Lifting the finger hides only the loose line. The pair stays, so the next touch goes on from the
// same dot.
void PointsConnectionSet::ReleaseDrawing() {
  if (_isDrawing && _activeSegment) _activeSegment->DisableLine();
}

void PointsConnectionSet::Connect(AbstractPointsConnectionSegment* caughtSegment) {
  // Dots touched out of turn are ignored. Past this test _nextSegment equals a non-null pointer,
  // so it is used below without a check.
  if (!_isDrawing || !caughtSegment || caughtSegment != _nextSegment) return;
  if (_activeSegment) {
    _activeSegment->Connect(_nextSegment);
    if (engine::GameObject* guide = _activeSegment->DottedLine()) guide->SetActive(false);
  }
  // With 4 dots a circled figure takes four connections and ends on dot 0, while an open one takes
  // three and ends on dot 3. The closing connection raises OnSetCompleted instead of
  // OnSegmentConnected.
  const bool backToFirst = _nextSegment == _segments.front() && _isCircled;
  const bool onLast = _nextSegment == _segments.back() && !_isCircled;
  if (backToFirst || onLast) {
    _nextSegment->SetConnected();
    _isComplete = true;
    EndAnimation([this] { EndConnection(); });
    _isDrawing = false;
    return;
  }
  OnSegmentConnected.Invoke();
  ActivateSegment(_currentIndex + 1);
}

// An override that plays something first must still call the callback, or the dots stay visible
// and OnSetCompleted is not raised.
void PointsConnectionSet::EndAnimation(const std::function<void()>& endConnectionCallback) {
  if (endConnectionCallback) endConnectionCallback();
}

const PointsConnectionSegmentStateData* PointsConnectionSet::GetSegmentStateData(
    PointsConnectionSegmentState state) const {
  switch (state) {
    case PointsConnectionSegmentState::Inactive: return &_inactiveState;
    case PointsConnectionSegmentState::WaitingForConnect: return &_waitingForConnectState;
    case PointsConnectionSegmentState::Connected: return &_connectedState;
    default: return nullptr;
  }
}

// Two Connected dots out of five give 0.4. Empty entries still count in the total, and an empty
// list returns early to avoid dividing by zero.
float PointsConnectionSet::GetStrokeStatus() const {
  if (_segments.empty()) return 0;
  int connected = 0;
  for (const AbstractPointsConnectionSegment* s : _segments)
    if (s && s->GetState() == PointsConnectionSegmentState::Connected) ++connected;
  return static_cast<float>(connected) / static_cast<float>(_segments.size());
}

}  // namespace GameMechanicsStorage::PointsConnection
