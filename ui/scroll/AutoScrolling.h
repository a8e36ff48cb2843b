// Scrolls a toolkit scrollable area slowly to its end by itself, a moment after the screen opens,
// until a finger goes down on it. A repeating one goes on from where it is a moment after every
// lift; a non-repeating one stops for good at the first touch or at the end.
#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class UIScrollableArea;
class UIItem;
}  // namespace engine

namespace UI {

class AutoScrolling : public engine::Component {
 public:
  engine::UIScrollableArea* _scrollableArea = nullptr;
  float _startScrollingDelay = 1;
  // World units of content per second.
  float _scrollSpeed = 0.75f;
  bool _autoStart = true;
  bool _repeatableScroll = false;

  bool isScrolling() const { return _scrollTweener.IsPlaying(); }
  bool isScrollCompleted() const { return _scrollCompleted; }
  bool isStartScheduled() const { return _scheduledStart.IsActive(); }

  void Reset();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void StartScroll();
  void Stop();
  void ScrollComplete();
  void ScheduleStart();

  bool _scrollCompleted = false;
  engine::tween::Tween _scrollTweener;
  engine::tween::Tween _scheduledStart;
  engine::Ref<engine::UIItem> _subscribed;
};

}  // namespace UI
