// The UI toolkit's scrollable area in the world: a content container that a finger swipes along one
// axis over a background touch item, with inertia after a fling and, unless the scrolling is fixed,
// resistance past the ends and a snap back to the nearer end. The offset runs from 0 to
// contentLength - visibleAreaLength; on the x axis the container sits at -offset, on the y axis at
// +offset (the content moves up as the list scrolls down).
//
// Page mode (on while a UIPageMode is attached, see ToolkitPageScrollableArea) snaps the content to
// the nearest page after a tap or after the inertia a fling would have run, and keeps the page index.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class UIItem;

// What page mode reads from the component that turns it on.
class UIPageMode {
 public:
  virtual ~UIPageMode() = default;
  virtual const std::vector<Transform*>& PageItems() const = 0;
  virtual float MinVelocityForPinElements() const = 0;
  virtual float SensitivityMultiplier(float velocity) = 0;
};

class UIScrollableArea : public Component {
 public:
  enum class Axis { X, Y };

  // World units a finger moves before a press becomes a swipe; below it the press is a tap.
  static constexpr float kFirstScrollThreshold = 0.1f;
  // The swipe velocity is kept in offset units per twentieth of a second.
  static constexpr float kVelocityScale = 20;
  // How fast the inertia dies away (a linear step towards 0 of dt times this each frame).
  static constexpr float kInertiaDecay = 2.5f;
  // How fast a content pulled past an end goes back (a step of dt times this each frame).
  static constexpr float kSnapBackRate = 10;
  // Past an end, a drag moves the content by this share of the finger's move.
  static constexpr float kEndResistance = 0.5f;
  // The page-mode fling prediction never runs more steps than this, whatever the frame time.
  static constexpr int kMaxPredictionSteps = 10000;

  Transform* contentContainer = nullptr;
  UIItem* backgroundUIItem = nullptr;
  Axis scrollAxis = Axis::Y;
  bool allowSwipeScrolling = true;
  // Fixed: the content never leaves [0, L]; otherwise it stretches past an end and snaps back.
  bool fixedScrolling = false;

  Event<> OnScroll;
  Event<int> OnPageChanged;
  Event<int> OnPinToPageComplete;

  float contentLength() const { return contentLength_; }
  float visibleAreaLength() const { return visibleAreaLength_; }
  void SetContentLength(float length);
  void SetVisibleAreaLength(float length);
  // L: how far the content can scroll, never below 0.
  float scrollLength() const;

  float offset() const { return offset_; }
  // 0 at the start (top), 1 at the end (bottom); 0 when the content cannot scroll.
  float value() const;
  void SetValue(float value);

  float swipeVelocity() const { return velocity_; }
  float destinationOffset() const { return destination_; }
  bool isSwipeInProgress() const { return swipe_; }
  bool isPressed() const { return pressed_; }

  // Page mode.
  UIPageMode* PageScrollableArea = nullptr;
  int PageIndex() const { return PageScrollableArea ? cachedPageIndex_ : -1; }
  // Page mode only: the page the container shows now; raises OnPageChanged when it changed.
  void RecalculateCurrentPage();
  bool isSnapping() const { return pinTween_.IsActive(); }
  bool isPinPending() const { return pinToElement_; }

  // Puts the content at `offset` (not clamped) and raises OnScroll; the page follows.
  void SetOffset(float offset);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Down();
  void Release();
  void Drag(float dt);
  void Fling(float dt);
  bool FingerAlongAxis(float& out) const;
  void PlaceContent();
  // Takes the offset from where the container stands (another mover may have moved it).
  void ReadOffset();
  // The page item nearest to the point showing `offset`, or -1 without items.
  int NearestPage(float offset) const;
  float PageOffset(int index) const;
  void SnapTo(int index, float speed);

  float contentLength_ = 0, visibleAreaLength_ = 0;
  float offset_ = 0, destination_ = 0, velocity_ = 0;
  bool pressed_ = false, swipe_ = false, flinging_ = false;
  int finger_ = -1;
  float grabAt_ = 0, grabOffset_ = 0;
  int cachedPageIndex_ = 0;
  bool pinToElement_ = false;
  tween::Tween pinTween_;
  Ref<UIItem> subscribed_;
};

}  // namespace engine
