// A self-contained horizontal pager: the first finger drags the content, and on release it settles
// on a page, one page further after a quick swipe. Pages stand `_offset` apart along x.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}

namespace MenuChoose {

class PageScroll : public engine::Component {
 public:
  // A finger must move this far (world units) before the content counts as scrolling.
  static constexpr float kScrollStartDistance = 0.1f;
  // A release faster than this (world units per second) turns one page.
  static constexpr float kSwipeSpeed = 20;

  engine::Camera* _camera = nullptr;
  bool _isScrollActive = true;
  std::vector<engine::Transform*> _elems;
  engine::Transform* _content = nullptr;
  engine::tween::Ease _moveModel = engine::tween::Ease::OutSine;
  float _smoothScrollTime = 0.2f;
  float _offset = 15.5f;

  engine::Event<int, float> OnStartClosing;
  engine::Event<int> OnStopClosing;
  engine::Event<> OnStartScrolling;
  engine::Event<> OnScrollingTick;

  engine::Camera* Camera() const { return _camera; }
  void SetCamera(engine::Camera* camera) { _camera = camera; }
  bool IsScrollActive() const { return _isScrollActive; }
  void SetIsScrollActive(bool active) { _isScrollActive = active; }
  bool IsScrolling() const { return _isScrolling; }
  int CurrentID() const { return _currentID; }
  // |offset x (count - 1)|, never below 0.
  float ScrollLength() const;

  void SetElements(std::vector<engine::Transform*> elems, float offset);
  void SortItems();
  void MoveToPos(int newPos, float time, std::function<void()> callback);
  void MoveToPos(int newPos);

  void Awake() override;
  void Update() override;

 private:
  // Nothing to page through: no pages, or pages on top of each other.
  bool CanScroll() const { return !_elems.empty() && _offset != 0; }
  void StartTouch(engine::Vec3 p);
  void Drag(engine::Vec3 p);
  void Release(engine::Vec3 p);
  int Clamp(int index) const;

  bool _isScrolling = false;
  bool _touching = false;
  int _currentID = 0;
  float _deltaPos = 0;
  engine::Vec3 _startTouchPos{};
  double _timeOnTapBegin = 0;
  engine::tween::Tween _tween;
  bool _warnedNoCamera = false;
};

}  // namespace MenuChoose
