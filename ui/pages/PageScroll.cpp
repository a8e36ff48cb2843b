/*
 * Turns touches into content movement and page changes. Update passes the first finger's phases to
 * StartTouch, Drag and Release, which work only between a start that set _touching and the release
 * that clears it. Release picks a page from the swipe speed or the nearest position and hands it
 * to the timed MoveToPos. Both MoveToPos overloads place the content at -_offset times the clamped
 * _currentID, the same spacing SortItems gives the pages.
 */
#include "ui/pages/PageScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace MenuChoose {

namespace tween = engine::tween;
using engine::Vec3;

float PageScroll::ScrollLength() const {
  // Three pages 15.5 apart give 31; an empty list would give |-15.5|, but StartTouch refuses to
  // scroll one.
  return std::max(0.0f, std::fabs(_offset * (static_cast<float>(_elems.size()) - 1)));
}

void PageScroll::Awake() { SortItems(); }

void PageScroll::SetElements(std::vector<engine::Transform*> elems, float offset) {
  _elems = std::move(elems);
  _offset = offset;
  SortItems();
}

void PageScroll::SortItems() {
  for (size_t k = 0; k < _elems.size(); ++k) {
    if (!_elems[k]) continue;
    Vec3 p = _elems[k]->localPosition();
    // Rounded to hundredths: with an offset of 0.333, page 2 stands at 0.67. A null entry keeps
    // its slot, so later pages do not move up.
    p.x = std::round(_offset * static_cast<float>(k) * 100) / 100;
    _elems[k]->SetLocalPosition(p);
  }
}

void PageScroll::Update() {
  if (!_isScrollActive || engine::Input::touchCount() == 0) return;
  // Only the first touch counts, and only when it is the first finger.
  engine::Touch t = engine::Input::GetTouch(0);
  if (t.fingerId != 0) return;
  if (!_camera) {
    if (!_warnedNoCamera) engine::Log::Warning("PageScroll '" + gameObject()->name() + "': no camera, touches ignored");
    _warnedNoCamera = true;
    return;
  }
  Vec3 p = _camera->ScreenToWorldPoint({t.position.x, t.position.y, 0});
  switch (t.phase) {
    case engine::TouchPhase::Began: StartTouch(p); break;
    case engine::TouchPhase::Moved: Drag(p); break;
    case engine::TouchPhase::Ended: Release(p); break;
    default: break;
  }
}

void PageScroll::StartTouch(Vec3 p) {
  if (!_content || !CanScroll()) return;
  // The finger takes over from a settling move, which would otherwise go on pulling the content.
  _tween.Kill();
  _touching = true;
  _startTouchPos = p;
  // The gap between finger and content, kept so the content does not jump to the finger: finger at
  // 3 and content at -15.5 give 18.5, and a finger at 1 then puts the content at -17.5.
  _deltaPos = p.x - _content->localPosition().x;
  _timeOnTapBegin = engine::CurrentWorld::clock().time();
  OnStartScrolling.Invoke();
}

void PageScroll::Drag(Vec3 p) {
  if (!_touching || !_content) return;
  if (!_isScrolling && std::fabs(_startTouchPos.x - p.x) > kScrollStartDistance) _isScrolling = true;
  Vec3 c = _content->localPosition();
  // With three pages 15.5 apart, x stays between -31 (last page) and 0 (first page).
  c.x = std::clamp(p.x - _deltaPos, -ScrollLength(), 0.0f);
  _content->SetLocalPosition(c);
  // Grabbed again where the content stopped, so after a push past an end it follows the finger back at once.
  _deltaPos = p.x - c.x;
  OnScrollingTick.Invoke();
}

void PageScroll::Release(Vec3 p) {
  if (!_touching || !_content) return;
  _touching = false;
  double held = engine::CurrentWorld::clock().time() - _timeOnTapBegin;
  // Lifted in the frame it went down: no time has passed, so no speed to speak of.
  float speed = held > 0 ? static_cast<float>(std::fabs(p.x - _startTouchPos.x) / held) : 0;
  int target;
  if (speed > kSwipeSpeed) {
    float dx = p.x - _startTouchPos.x;
    // A swipe to the right goes back a page, one to the left goes on: 3 units in 0.1 s is 30 units
    // per second, so from page 1 a rightward swipe gives 0. MoveToPos clamps a target past either
    // end.
    target = _currentID - (dx > 0 ? 1 : dx < 0 ? -1 : 0);
  } else {
    // A slow release settles on the nearest page: x = -20 with an offset of 15.5 is 1.29, so page
    // 1.
    target = static_cast<int>(std::nearbyint(std::fabs(_content->localPosition().x / _offset)));
  }
  MoveToPos(target, _smoothScrollTime, {});
}

int PageScroll::Clamp(int index) const {
  return std::clamp(index, 0, std::max(0, static_cast<int>(_elems.size()) - 1));
}

void PageScroll::MoveToPos(int newPos, float time, std::function<void()> callback) {
  if (!_content || _elems.empty()) return;
  // Listeners get the page asked for, before clamping: swiping on from page 2 of 0 to 2 reports 3,
  // while _currentID stays 2.
  OnStartClosing.Invoke(newPos, time);
  _currentID = Clamp(newPos);
  _tween.Kill();
  _tween = tween::LocalMoveX(_content, -_offset * static_cast<float>(_currentID), time).SetEase(_moveModel);
  _tween.SetLink(this).OnComplete([this, newPos, callback = std::move(callback)] {
    _isScrolling = false;
    // Cleared before the callback, so a move that the callback starts keeps its own handle in
    // _tween.
    _tween = {};
    if (callback) callback();
    OnStopClosing.Invoke(newPos);
  });
}

// The immediate form jumps there without a tween and raises neither OnStartClosing nor
// OnStopClosing.
void PageScroll::MoveToPos(int newPos) {
  if (!_content || _elems.empty()) return;
  _currentID = Clamp(newPos);
  _tween.Kill();
  Vec3 c = _content->localPosition();
  c.x = -_offset * static_cast<float>(_currentID);
  _content->SetLocalPosition(c);
  _isScrolling = false;
}

}  // namespace MenuChoose
