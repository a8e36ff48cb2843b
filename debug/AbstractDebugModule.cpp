/*
 * Builds a page of the debug panel as a stack of widgets. Init takes the holder set beforehand or
 * makes one in the panel's module view, lets InitInner fill it through the Create methods, then
 * hides the page. Each Create method has the factory build a widget under the holder and passes
 * its rectangle to AddItem, which places it below the earlier ones. SetUp must come before Init,
 * because without a factory the Create methods return null.
 */
#include "debug/AbstractDebugModule.h"

#include "debug/DebugFactory.h"
#include "debug/DebugPanel.h"
#include "debug/DebugWidgets.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScrollArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Common::Debug {

void AbstractScrollableObject::AddItem(engine::CanvasRect* item) {
  engine::CanvasRect* root = RootObject();
  if (!item || !root) return;
  item->transform()->SetParent(root->transform(), false);
  item->transform()->SetLocalScale({1, 1, 1});
  // Both anchors lie on the root's top edge and the pivot is at the item's top, so the item spans
  // the root's width and its y offset counts down from the top.
  item->anchorMin = {0, 1};
  item->anchorMax = {1, 1};
  item->pivot = {0.5f, 1};
  // The offset is taken before the item joins the list, so its own height is left out: after items
  // of 40 and 60 the next one sits at -100. A later change of an item's height does not move the
  // others.
  item->anchoredPosition = {0, -ItemsHeight()};
  _items.push_back(item);
}

float AbstractScrollableObject::ItemsHeight() const {
  float h = 0;
  // sizeDelta.y is the full height here because AddItem gives both anchors the same y.
  for (const engine::CanvasRect* r : _items) h += r->sizeDelta.y;
  return h;
}

void ScrollRectBuilder::Rebuild(float height) {
  if (!_area || !_area->content) return;
  _area->content->sizeDelta.y = height;
}

void ScrollRectBuilder::Reset() {
  if (!_area) return;
  // A vertical position of 1 is the top; the horizontal one is kept.
  _area->SetNormalizedPosition({_area->normalizedPosition().x, 1});
}

void AbstractDebugModule::Init() {
  if (!_parent) {
    engine::CanvasRect* holder = _debugPanel ? _debugPanel->ModuleHolderParent() : nullptr;
    if (!holder) {
      engine::Log::Error("debug panel: no module view to hold the module '" + ModuleName() + "'");
      return;
    }
    _parent = DebugFactory::Row(ModuleName() + "Parent", holder, 0);
    _parent->anchorMin = {0, 0};
    _parent->Stretch();
  }
  _parent->gameObject()->SetActive(true);
  InitInner();
  // Hide also fires OnHide, so listeners attached before Init hear it once before the page was
  // ever shown.
  Hide();
}

void AbstractDebugModule::Show() {
  if (_parent) _parent->gameObject()->SetActive(true);
  OnShow.Invoke();
}

void AbstractDebugModule::Hide() {
  if (_parent) _parent->gameObject()->SetActive(false);
  OnHide.Invoke();
}

bool AbstractDebugModule::IsShown() const { return _parent && _parent->gameObject()->activeSelf(); }

DebugBaseButton* AbstractDebugModule::CreateButton(const std::string& label, std::function<void()> click) {
  if (!_debugFactory || !_parent) return nullptr;
  DebugBaseButton* button = _debugFactory->CreateBaseButton(_parent);
  button->SetLabel(label);
  button->SetAction(std::move(click));
  AddItem(button->gameObject()->GetComponent<engine::CanvasRect>());
  return button;
}

DebugBaseButton* AbstractDebugModule::CreateButton(std::function<std::string()> labelGetter,
                                                   std::function<void()> click) {
  if (!_debugFactory || !_parent) return nullptr;
  DebugBaseButton* button = _debugFactory->CreateBaseButton(_parent);
  button->SetLabel(labelGetter());
  // The label is read again after the click, so it shows the state the click left behind. An empty
  // click still refreshes the label, but labelGetter must hold a function.
  button->SetAction([button, labelGetter, click = std::move(click)] {
    if (click) click();
    button->SetLabel(labelGetter());
  });
  AddItem(button->gameObject()->GetComponent<engine::CanvasRect>());
  return button;
}

DebugBaseDropDown* AbstractDebugModule::CreateDropDown(
    std::vector<std::pair<std::string, std::function<void()>>> values) {
  if (!_debugFactory || !_parent) return nullptr;
  DebugBaseDropDown* dropdown = _debugFactory->CreateBaseDropDown(_parent);
  dropdown->Init(dropdown->Dropdown(), std::move(values));
  AddItem(dropdown->gameObject()->GetComponent<engine::CanvasRect>());
  return dropdown;
}

DebugLabel* AbstractDebugModule::CreateLabel(const std::string& title, const std::string& text) {
  if (!_debugFactory || !_parent) return nullptr;
  DebugLabel* label = _debugFactory->CreateLabel(_parent, title, text);
  AddItem(label->gameObject()->GetComponent<engine::CanvasRect>());
  return label;
}

DebugSeparatorLabel* AbstractDebugModule::CreateSeparator(const std::string& title) {
  if (!_debugFactory || !_parent) return nullptr;
  DebugSeparatorLabel* label = _debugFactory->CreateSeparator(_parent, title);
  AddItem(label->gameObject()->GetComponent<engine::CanvasRect>());
  return label;
}

}  // namespace Common::Debug
