/*
 * Lays out pages along the scroll axis and moves the content container to show one of them. While
 * enabled it relays the area's events and the background item's press and release through virtual
 * handlers to its own events. Page positions and container positions both come from the offset
 * with opposite signs, so SortItems and ContainerAt must change together. Both MoveToPos forms
 * clamp the index; the timed one also raises scroll events.
 */
#include "ui/scroll/ToolkitPageScrollableArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/uikit/UIItem.h"

namespace tween = engine::tween;
using engine::UIScrollableArea;

// The same for every velocity; a subclass can override it to vary the response.
float ToolkitPageScrollableArea::SensitivityMultiplier(float) { return 1; }

void ToolkitPageScrollableArea::Awake() {
  // An area assigned beforehand wins; otherwise one on the same object is used.
  if (!_scrollableArea) _scrollableArea = gameObject()->GetComponent<UIScrollableArea>();
}

void ToolkitPageScrollableArea::OnEnable() {
  UIScrollableArea* area = _scrollableArea;
  if (!area) return;
  // The area and item subscribed to are kept as weak references, so OnDisable reaches the same
  // ones if the fields change and skips any already destroyed.
  subscribedArea_ = area;
  area->OnScroll.Add([this] { ScrollHandler(); }, this);
  area->OnPageChanged.Add([this](int i) { PageChangedHandler(i); }, this);
  area->OnPinToPageComplete.Add([this](int i) { PinToPageCompleteHandler(i); }, this);
  if (engine::UIItem* item = area->backgroundUIItem) {
    subscribedItem_ = item;
    item->OnDown.Add([this] { BackgroundDownHandler(); }, this);
    item->OnRelease.Add([this] { BackgroundReleaseHandler(); }, this);
  }
  // Set whether or not there is a background item, so page mode does not depend on one.
  area->PageScrollableArea = this;
}

void ToolkitPageScrollableArea::OnDisable() {
  if (UIScrollableArea* area = subscribedArea_.get()) {
    area->OnScroll.RemoveOwner(this);
    area->OnPageChanged.RemoveOwner(this);
    area->OnPinToPageComplete.RemoveOwner(this);
  }
  if (engine::UIItem* item = subscribedItem_.get()) {
    item->OnDown.RemoveOwner(this);
    item->OnRelease.RemoveOwner(this);
  }
  subscribedArea_ = {};
  subscribedItem_ = {};
}

void ToolkitPageScrollableArea::ScrollHandler() { OnScroll.Invoke(); }
void ToolkitPageScrollableArea::BackgroundDownHandler() { OnStartScrolling.Invoke(); }
void ToolkitPageScrollableArea::BackgroundReleaseHandler() { OnEndScroll.Invoke(); }
void ToolkitPageScrollableArea::PageChangedHandler(int index) { OnPageChanged.Invoke(index); }
void ToolkitPageScrollableArea::PinToPageCompleteHandler(int index) { OnPinToPageComplete.Invoke(index); }

void ToolkitPageScrollableArea::SetElements(std::vector<engine::Transform*> items, float offset) {
  _items = std::move(items);
  _offset = offset;
  SortItems();
}

void ToolkitPageScrollableArea::SortItems() {
  // A vertical pager lays its pages downwards, the way its content scrolls.
  const bool alongX = !_scrollableArea || _scrollableArea->scrollAxis == UIScrollableArea::Axis::X;
  for (size_t i = 0; i < _items.size(); ++i) {
    // A null page keeps its slot: the pages after it stay at their own multiples of the offset.
    if (!_items[i]) continue;
    // Rounded to two decimals; with an offset of 15.5, page 2 lies at 31 along x, or at -31 on a
    // vertical pager.
    float at = std::round(_offset * static_cast<float>(i) * 100) / 100;
    engine::Vec3 p = _items[i]->localPosition();
    if (alongX) p.x = at;
    else p.y = -at;
    _items[i]->SetLocalPosition(p);
  }
}

int ToolkitPageScrollableArea::Clamp(int index) const {
  // The inner max keeps the upper bound at 0 for an empty list, which then clamps every index to
  // 0.
  return std::clamp(index, 0, std::max(0, static_cast<int>(_items.size()) - 1));
}

float ToolkitPageScrollableArea::ContainerAt(int index) const {
  const bool alongX = !_scrollableArea || _scrollableArea->scrollAxis == UIScrollableArea::Axis::X;
  // The container moves against its pages: to show page 2 at x 31 it stands at x -31, and a
  // vertical one rises to y 31.
  float at = _offset * static_cast<float>(index);
  return alongX ? -at : at;
}

tween::Tween ToolkitPageScrollableArea::MoveToPos(int newPos, float time, std::function<void()> callback) {
  engine::Transform* content = _scrollableArea ? _scrollableArea->contentContainer : nullptr;
  if (!content) return {};
  const int index = Clamp(newPos);
  const bool alongX = _scrollableArea->scrollAxis == UIScrollableArea::Axis::X;
  const float target = ContainerAt(index);
  auto get = [content, alongX] { return alongX ? content->localPosition().x : content->localPosition().y; };
  // Reads the position afresh on each update and changes one coordinate, leaving the others as
  // they are.
  auto set = [content, alongX](float v) {
    engine::Vec3 p = content->localPosition();
    (alongX ? p.x : p.y) = v;
    content->SetLocalPosition(p);
  };
  tween::Tween t = tween::To(get, set, target, time);
  // The callbacks below capture this component, so the tween is linked to it.
  t.SetTarget(content).SetLink(this);
  t.OnUpdate([this] { OnScroll.Invoke(); });
  t.OnComplete([this, callback = std::move(callback)] {
    // The area works out its page before OnEndScroll and the callback run, since CurrentItemIndex
    // reads the page from the area.
    if (UIScrollableArea* area = _scrollableArea) area->RecalculateCurrentPage();
    OnEndScroll.Invoke();
    if (callback) callback();
  });
  return t;
}

void ToolkitPageScrollableArea::MoveToPos(int newPos) {
  engine::Transform* content = _scrollableArea ? _scrollableArea->contentContainer : nullptr;
  // Without an area or a container there is nothing to move, and the call does nothing.
  if (!content) return;
  engine::Vec3 p = content->localPosition();
  if (_scrollableArea->scrollAxis == UIScrollableArea::Axis::X) p.x = ContainerAt(Clamp(newPos));
  else p.y = ContainerAt(Clamp(newPos));
  content->SetLocalPosition(p);
}
