// A page of the debug panel: a named module whose widgets stand one under another in a holder
// inside the module view, built once when the panel starts and shown when its button is picked.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"

namespace engine {
class CanvasRect;
class CanvasScrollArea;
}  // namespace engine

namespace Common::Debug {

class DebugBaseButton;
class DebugBaseDropDown;
class DebugFactory;
class DebugLabel;
class DebugPanel;
class DebugSeparatorLabel;

// Items one under another under a root rectangle, in the order they were added.
class AbstractScrollableObject : public engine::Component {
 public:
  const std::vector<engine::CanvasRect*>& Items() const { return _items; }
  virtual engine::CanvasRect* RootObject() const = 0;
  // Parents `item` under the root, scale 1, below the items before it.
  void AddItem(engine::CanvasRect* item);
  float ItemsHeight() const;

 protected:
  std::vector<engine::CanvasRect*> _items;
};

// The content of one scroll area: its height, and back to the top.
class ScrollRectBuilder {
 public:
  explicit ScrollRectBuilder(engine::CanvasScrollArea* area = nullptr) : _area(area) {}
  void Rebuild(float height);
  void Reset();
  engine::CanvasScrollArea* Area() const { return _area; }

 private:
  engine::CanvasScrollArea* _area;
};

class AbstractDebugModule : public AbstractScrollableObject {
 public:
  engine::Event<> OnShow;
  engine::Event<> OnHide;

  void SetUp(DebugPanel* panel, DebugFactory* factory) {
    _debugPanel = panel;
    _debugFactory = factory;
  }
  // Builds the holder (when none is set) and the widgets, then hides the module.
  void Init();

  engine::CanvasRect* RootObject() const override { return _parent; }
  // A holder the template made itself (the module then builds none).
  void SetParent(engine::CanvasRect* parent) { _parent = parent; }
  virtual std::string ModuleName() const = 0;
  virtual float GetHeight() const { return ItemsHeight(); }
  virtual void Show();
  virtual void Hide();
  bool IsShown() const;

  DebugBaseButton* CreateButton(const std::string& label, std::function<void()> click);
  DebugBaseButton* CreateButton(std::function<std::string()> labelGetter, std::function<void()> click);
  DebugBaseDropDown* CreateDropDown(std::vector<std::pair<std::string, std::function<void()>>> values);
  DebugLabel* CreateLabel(const std::string& title, const std::string& text);
  DebugSeparatorLabel* CreateSeparator(const std::string& title);

 protected:
  virtual void InitInner() = 0;

  DebugPanel* _debugPanel = nullptr;
  DebugFactory* _debugFactory = nullptr;
  engine::CanvasRect* _parent = nullptr;
};

}  // namespace Common::Debug
