/*
 * Scrolls a container along one axis by finger, inertia or page snap, all of which write through
 * SetOffset, so the container, OnScroll and the page index stay in step. An accepted press stops
 * any motion and records the grab point, Drag turns the press into a swipe and measures its
 * velocity, and Release hands over to Fling. Fling then coasts, returns from past an end, or in
 * page mode starts a tween to the page where the coasting would stop. Update runs Drag while
 * pressed and otherwise Fling while one is under way.
 */
#include "engine/uikit/UIScrollableArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/uikit/UIItem.h"

namespace engine {

void UIScrollableArea::SetContentLength(float length) { contentLength_ = std::max(0.0f, length); }

void UIScrollableArea::SetVisibleAreaLength(float length) { visibleAreaLength_ = std::max(0.0f, length); }

float UIScrollableArea::scrollLength() const { return std::max(0.0f, contentLength_ - visibleAreaLength_); }

float UIScrollableArea::value() const {
  float l = scrollLength();
  // Not clamped: content 10 and visible 4 give a length of 6, so offset 3 is 0.5 and offset -3 is
  // -0.5.
  return l > 0 ? offset_ / l : 0;
}

void UIScrollableArea::SetValue(float v) {
  float at = std::clamp(v, 0.0f, 1.0f) * scrollLength();
  destination_ = at;
  SetOffset(at);
}

void UIScrollableArea::SetOffset(float at) {
  offset_ = at;
  PlaceContent();
  OnScroll.Invoke();
  RecalculateCurrentPage();
}

void UIScrollableArea::PlaceContent() {
  if (!contentContainer) return;
  Vec3 p = contentContainer->localPosition();
  if (scrollAxis == Axis::X) p.x = -offset_;
  else p.y = offset_;
  contentContainer->SetLocalPosition(p);
}

void UIScrollableArea::OnEnable() {
  if (!backgroundUIItem) return;
  // Remembered so that OnDisable unsubscribes from this item even if backgroundUIItem was replaced
  // meanwhile.
  subscribed_ = backgroundUIItem;
  backgroundUIItem->OnDown.Add([this] { Down(); }, this);
  backgroundUIItem->OnRelease.Add([this] { Release(); }, this);
}

void UIScrollableArea::OnDisable() {
  if (UIItem* item = subscribed_.get()) {
    item->OnDown.RemoveOwner(this);
    item->OnRelease.RemoveOwner(this);
  }
  subscribed_ = Ref<UIItem>();
  pressed_ = swipe_ = flinging_ = false;
  velocity_ = 0;
}

bool UIScrollableArea::FingerAlongAxis(float& out) const {
  if (!backgroundUIItem) return false;
  const Touch* t = Input::FindTouch(finger_);
  Camera* camera = backgroundUIItem->touchCamera();
  if (!t || !camera) return false;
  Vec3 world = camera->ScreenToWorldPoint({t->position.x, t->position.y, 0});
  out = scrollAxis == Axis::X ? world.x : world.y;
  return true;
}

void UIScrollableArea::Down() {
  if (!allowSwipeScrolling || contentLength_ <= visibleAreaLength_) return;
  pressed_ = true;
  swipe_ = flinging_ = false;
  ReadOffset();
  finger_ = backgroundUIItem->fingerId();
  if (!FingerAlongAxis(grabAt_)) grabAt_ = 0;
  grabOffset_ = offset_;
  destination_ = offset_;
  pinTween_.Kill();
  // Lets Release or Fling snap to a page even when the finger leaves no velocity.
  if (PageScrollableArea) pinToElement_ = true;
  velocity_ = 0;
}

void UIScrollableArea::Release() {
  if (!pressed_) return;
  pressed_ = false;
  float l = scrollLength();
  if (!swipe_) {
    velocity_ = 0;
    if (PageScrollableArea && fixedScrolling && pinToElement_) {
      int page = NearestPage(destination_);
      if (page >= 0) SnapTo(page, kVelocityScale * PageScrollableArea->MinVelocityForPinElements());
      pinToElement_ = false;
      velocity_ = 0;
    }
    // A touch that stopped a snap back past an end lets the snap back go on.
    flinging_ = offset_ < 0 || offset_ > l;
    return;
  }
  flinging_ = true;
}

void UIScrollableArea::Update() {
  float dt = CurrentWorld::clock().deltaTime();
  if (pressed_) Drag(dt);
  else if (flinging_) Fling(dt);
}

// Each offset is worked out from the grab point, not from the last frame, so the end resistance is
// not applied twice to the same move.
void UIScrollableArea::Drag(float dt) {
  float at;
  if (!FingerAlongAxis(at)) return;
  float moved = at - grabAt_;
  if (!swipe_) {
    if (std::fabs(moved) <= kFirstScrollThreshold) return;
    // The swipe starts from here, so the content does not jump by the threshold.
    swipe_ = true;
    grabAt_ = at;
    grabOffset_ = offset_;
    return;
  }
  // On x the content follows the finger, so the offset runs against it; on y with it.
  float next = scrollAxis == Axis::X ? grabOffset_ - moved : grabOffset_ + moved;
  float l = scrollLength();
  if (fixedScrolling) {
    next = std::clamp(next, 0.0f, l);
  } else if (next < 0) {
    next *= kEndResistance;
  } else if (next > l) {
    next = l + (next - l) * kEndResistance;
  }
  // Must be read before SetOffset replaces offset_. A move of 0.5 in 0.05 s is 10 units a second,
  // kept as 0.5.
  float now = dt > 0 ? (next - offset_) / dt / kVelocityScale : 0;
  // Smooths the reading: at dt 1/60 it goes half the way to the new value, from 1/30 up all the
  // way.
  velocity_ += (now - velocity_) * std::min(1.0f, dt * 30);
  destination_ = next;
  SetOffset(next);
}

void UIScrollableArea::Fling(float dt) {
  float l = scrollLength();
  if (offset_ < 0 || offset_ > l) {
    float end = offset_ < 0 ? 0 : l;
    velocity_ = 0;
    float next = fixedScrolling ? end : offset_ + (end - offset_) * std::min(1.0f, dt * kSnapBackRate);
    // The step shrinks with the distance left (from -1 at dt 0.02 to -0.8), so it needs this
    // cut-off to arrive.
    if (std::fabs(next - end) < 0.001f) next = end;
    destination_ = next;
    SetOffset(next);
    if (next == end) flinging_ = swipe_ = false;
    return;
  }
  // A pending pin keeps a swipe that ended at rest going, so that it still reaches the page snap
  // below.
  if (velocity_ == 0 && (!PageScrollableArea || !pinToElement_)) {
    flinging_ = swipe_ = false;
    return;
  }
  const float stopBelow = 0.001f * visibleAreaLength_;
  if (!PageScrollableArea) {
    float next = offset_ + velocity_ * dt * kVelocityScale;
    // At dt 0.02 a velocity of 0.5 moves the content 0.2 and falls to 0.475.
    velocity_ += (0 - velocity_) * std::min(dt * kInertiaDecay, 1.0f);
    if (std::fabs(velocity_) <= stopBelow) velocity_ = 0;
    if (fixedScrolling && (next < 0 || next > l)) {
      next = std::clamp(next, 0.0f, l);
      velocity_ = 0;
    }
    destination_ = next;
    SetOffset(next);
    return;
  }
  // The rest of the inertia is run at once, to know where it would stop. Without a time step
  // nothing decays, so nothing is predicted; the step cap bounds any other slow decay.
  float predicted = offset_, u = velocity_;
  if (dt > 0) {
    for (int step = 0; std::fabs(u) > stopBelow && step < kMaxPredictionSteps; ++step) {
      predicted += u * dt * kVelocityScale * PageScrollableArea->SensitivityMultiplier(velocity_);
      u += (0 - u) * std::min(dt * kInertiaDecay, 1.0f);
    }
  }
  int page = NearestPage(predicted);
  // The velocity back in units per second, with a floor so that a slow swipe still reaches its
  // page.
  float speed = kVelocityScale * std::max(std::fabs(velocity_), PageScrollableArea->MinVelocityForPinElements());
  if (page >= 0) SnapTo(page, speed);
  // The tween now does the moving; clearing these keeps Fling from running beside it.
  velocity_ = 0;
  pinToElement_ = false;
  flinging_ = swipe_ = false;
}

float UIScrollableArea::PageOffset(int index) const {
  const Transform* item = PageScrollableArea->PageItems()[static_cast<size_t>(index)];
  if (!item) return 0;
  // Pages go right along x and down along y, so either way the offset grows with the index.
  return scrollAxis == Axis::X ? item->localPosition().x : -item->localPosition().y;
}

int UIScrollableArea::NearestPage(float at) const {
  if (!PageScrollableArea) return -1;
  const auto& items = PageScrollableArea->PageItems();
  Vec3 content = contentContainer ? contentContainer->localPosition() : Vec3{};
  // The point in the container's local space that belongs to this offset: on y, offset 3 is local
  // y -3. The cross axis comes from where the container stands.
  Vec2 point = scrollAxis == Axis::X ? Vec2{at, -content.y} : Vec2{-content.x, -at};
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    Vec3 p = items[i]->localPosition();
    float dx = p.x - point.x, dy = p.y - point.y;
    float d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void UIScrollableArea::ReadOffset() {
  if (!contentContainer) return;
  Vec3 p = contentContainer->localPosition();
  offset_ = scrollAxis == Axis::X ? -p.x : p.y;
}

void UIScrollableArea::RecalculateCurrentPage() {
  if (!PageScrollableArea) return;
  // Whoever moved the container last (a drag, a snap or a page move) decides what it shows.
  ReadOffset();
  int page = NearestPage(offset_);
  if (page < 0 || page == cachedPageIndex_) return;
  // Stored before the event so that a handler reading PageIndex gets the new page. It starts at 0,
  // so first showing page 0 raises nothing.
  cachedPageIndex_ = page;
  OnPageChanged.Invoke(page);
}

void UIScrollableArea::SnapTo(int index, float speed) {
  pinTween_.Kill();
  float target = PageOffset(index);
  // The third argument is a speed in units per second, not a duration, as SetSpeedBased below
  // makes the tween take it.
  pinTween_ = tween::Value(offset_, target, speed, [this](float v) {
    destination_ = v;
    SetOffset(v);
  });
  pinTween_.SetSpeedBased().SetLink(this).OnComplete([this] { OnPinToPageComplete.Invoke(cachedPageIndex_); });
}

}  // namespace engine
