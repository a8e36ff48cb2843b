// The debug panel's widgets: buttons, a drop-down, labels and separators. Each is a component on a
// canvas object that DebugFactory builds; the code fills in their texts and actions.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class CanvasDropdown;
class CanvasImage;
class TextLabel;
}  // namespace engine

namespace Common::Debug {

class AbstractDebugModule;
class DebugPanel;

class AbstractDebugButton : public engine::Component {
 public:
  // Ignored without a label.
  void SetLabel(const std::string& text);
  std::string Label() const;
  virtual void Click() = 0;
  void SetLabelComponent(engine::TextLabel* label) { _label = label; }

 protected:
  engine::TextLabel* _label = nullptr;
};

class DebugBaseButton : public AbstractDebugButton {
 public:
  void SetAction(std::function<void()> action) { _action = std::move(action); }
  void Click() override;

 private:
  std::function<void()> _action;
};

class DebugModuleButton : public AbstractDebugButton {
 public:
  static constexpr engine::Color ActiveColor{0.85f, 1, 0.66f, 1};
  static constexpr engine::Color InactiveColor{1, 1, 1, 1};

  void Init(DebugPanel* panel, AbstractDebugModule* module);
  void SetImage(engine::CanvasImage* image) { _image = image; }
  void Click() override;
  AbstractDebugModule* Module() const { return _debugModule; }
  engine::CanvasImage* Image() const { return _image; }

 private:
  DebugPanel* _panel = nullptr;
  AbstractDebugModule* _debugModule = nullptr;
  engine::CanvasImage* _image = nullptr;
};

// Options in order, each with its action; the first shows selected at the start and its action
// runs only when the user picks it again after another.
class DebugBaseDropDown : public engine::Component {
 public:
  using Values = std::vector<std::pair<std::string, std::function<void()>>>;
  void Init(engine::CanvasDropdown* dropdown, Values values);
  engine::CanvasDropdown* Dropdown() const { return _dropdown; }

 private:
  engine::CanvasDropdown* _dropdown = nullptr;
  Values _values;
  bool _listening = false;
};

class AbstractLabel : public engine::Component {
 public:
  virtual std::string GetString() const = 0;
  void RefreshLabel();
  void SetLabelComponent(engine::TextLabel* label) { _label = label; }
  engine::TextLabel* LabelComponent() const { return _label; }

 protected:
  engine::TextLabel* _label = nullptr;
};

class DebugLabel : public AbstractLabel {
 public:
  void SetTitle(const std::string& title);
  void SetText(const std::string& text);
  std::string GetString() const override;

 private:
  std::string _title, _text;
};

class DebugSeparatorLabel : public AbstractLabel {
 public:
  static constexpr const char* Separator = "----------------------------------------";
  void SetTitle(const std::string& title);
  std::string GetString() const override { return Format(_title); }
  // The 40 hyphens, with "  title  " put in their middle in place of as many hyphens.
  static std::string Format(const std::string& title);

 private:
  std::string _title;
};

}  // namespace Common::Debug
