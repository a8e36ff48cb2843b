// Turns a toolkit scrollable area into a pager: lays its pages out at equal steps along the
// scroll axis, moves to a page on request and forwards the area's scroll and page events.
// Enabling it turns the area's page mode on; disabling it only stops the forwarding.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/UIScrollableArea.h"

class ToolkitPageScrollableArea : public engine::Component, public engine::UIPageMode {
 public:
  engine::Event<> OnStartScrolling;
  engine::Event<> OnScroll;
  engine::Event<> OnEndScroll;
  engine::Event<int> OnPageChanged;
  engine::Event<int> OnPinToPageComplete;

  engine::UIScrollableArea* _scrollableArea = nullptr;
  std::vector<engine::Transform*> _items;
  float _offset = 15.5f;
  float minVelocityForPinElements = 1;

  engine::UIScrollableArea* ScrollableArea() const { return _scrollableArea; }
  const std::vector<engine::Transform*>& Items() const { return _items; }
  int CurrentItemIndex() const { return _scrollableArea ? _scrollableArea->PageIndex() : -1; }
  float MinVelocityForPinElements() const override { return minVelocityForPinElements; }
  const std::vector<engine::Transform*>& PageItems() const override { return _items; }
  float SensitivityMultiplier(float velocity) override;

  void SetElements(std::vector<engine::Transform*> items, float offset);
  void SortItems();
  // Clamped to the pages; tweens the container there and returns the tween.
  engine::tween::Tween MoveToPos(int newPos, float time, std::function<void()> callback = {});
  // Clamped; at once and without events.
  void MoveToPos(int newPos);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void ScrollHandler();
  virtual void BackgroundDownHandler();
  virtual void BackgroundReleaseHandler();
  virtual void PageChangedHandler(int index);
  virtual void PinToPageCompleteHandler(int index);

 private:
  int Clamp(int index) const;
  // Where the container stands to show page `index`, along the area's axis.
  float ContainerAt(int index) const;
  engine::Ref<engine::UIScrollableArea> subscribedArea_;
  engine::Ref<engine::UIItem> subscribedItem_;
};
