/*
 * Moves a scrollable area's value linearly to 1 after a delay. Start and each release of the
 * background item schedule StartScroll, and a press kills the pending start and the running tween.
 * The completed flag decides whether a scheduled start does anything: the tween's end or kill sets
 * it, and only a release in repeating mode or Reset clears it.
 */
#include "ui/scroll/AutoScrolling.h"

#include "engine/tween/Tweens.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIScrollableArea.h"

namespace UI {

namespace tween = engine::tween;

void AutoScrolling::OnEnable() {
  engine::UIItem* item = _scrollableArea ? _scrollableArea->backgroundUIItem : nullptr;
  if (!item) return;
  // Remembered so that OnDisable unsubscribes from this same item even if the area's item has been
  // changed since.
  _subscribed = item;
  item->OnRelease.Add([this] { ScrollComplete(); }, this);
  item->OnDown.Add([this] { Stop(); }, this);
}

void AutoScrolling::OnDisable() {
  if (engine::UIItem* item = _subscribed.get()) {
    item->OnRelease.RemoveOwner(this);
    item->OnDown.RemoveOwner(this);
  }
  _subscribed = {};
}

void AutoScrolling::Start() {
  if (_autoStart) ScheduleStart();
}

void AutoScrolling::ScheduleStart() {
  _scheduledStart.Kill();
  _scheduledStart = tween::DelayedCall(_startScrollingDelay, [this] { StartScroll(); });
  _scheduledStart.SetLink(this);
}

void AutoScrolling::StartScroll() {
  if (_scrollCompleted || !_scrollableArea) return;
  // A content no longer than its window has nowhere to go (and no speed in value units).
  float length = _scrollableArea->scrollLength();
  if (length <= 0) return;
  engine::UIScrollableArea* area = _scrollableArea;
  _scrollTweener.Kill();
  // Being speed based, the tween takes a rate instead of a duration: 0.75 units per second over a
  // length of 15 is 0.05 of the value range per second, 20 s from start to end.
  _scrollTweener = tween::Value(area->value(), 1, _scrollSpeed / length, [area](float v) { area->SetValue(v); });
  _scrollTweener.SetEase(tween::Ease::Linear).SetSpeedBased().SetLink(this).SetLink(area);
  auto done = [this] {
    _scrollTweener = {};
    _scrollCompleted = true;
  };
  // A kill counts as completion too, which keeps a non-repeating scroll from resuming after a
  // touch.
  _scrollTweener.OnComplete(done).OnKill(done);
}

void AutoScrolling::Stop() {
  _scheduledStart.Kill();
  if (_scrollTweener.IsPlaying()) _scrollTweener.Kill();
}

void AutoScrolling::ScrollComplete() {
  if (_repeatableScroll) _scrollCompleted = false;
  ScheduleStart();
}

void AutoScrolling::Reset() {
  // Killed before the flag is cleared, because the kill callback sets that flag.
  _scrollTweener.Kill();
  _scrollCompleted = false;
  if (_scrollableArea) _scrollableArea->SetValue(0);
}

}  // namespace UI
