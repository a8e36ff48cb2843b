/*
 * Gives the panel's rows their behaviour: buttons run an action or show a module, the drop-down
 * runs the action of the chosen option, and the labels compose their text from stored parts. Every
 * widget is given its text or image component from outside and skips the update when it has none.
 * Changing a title or text rebuilds the whole string through GetString.
 */
#include "debug/DebugWidgets.h"

#include "debug/AbstractDebugModule.h"
#include "debug/DebugPanel.h"
#include "engine/canvas/CanvasDropdown.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/text/TextLabel.h"

namespace Common::Debug {

void AbstractDebugButton::SetLabel(const std::string& text) {
  if (_label) _label->SetText(text);
}

std::string AbstractDebugButton::Label() const { return _label ? _label->text() : std::string(); }

void DebugBaseButton::Click() {
  if (_action) _action();
}

// A null module leaves a button with no name that does nothing when clicked.
void DebugModuleButton::Init(DebugPanel* panel, AbstractDebugModule* module) {
  _panel = panel;
  _debugModule = module;
  if (!module) return;
  // The colour follows the module's own events, not the click, so it also changes when the module
  // is hidden by another button or by closing the panel.
  module->OnShow += [this] {
    if (_image) _image->color = ActiveColor;
  };
  module->OnHide += [this] {
    if (_image) _image->color = InactiveColor;
  };
  SetLabel(module->ModuleName());
}

void DebugModuleButton::Click() {
  if (_panel && _panel->ModuleView() && _debugModule) _panel->ModuleView()->Show(_debugModule);
}

// Can be called again to replace the options; the stored values stay in the same order as the
// options, so an option's index finds its action.
void DebugBaseDropDown::Init(engine::CanvasDropdown* dropdown, Values values) {
  _dropdown = dropdown;
  _values = std::move(values);
  if (!_dropdown) return;
  _dropdown->ClearOptions();
  for (auto& [text, action] : _values) _dropdown->AddOption(text);
  _dropdown->SetValue(0, false);
  // The handler reads _values when it fires, so one subscription serves later sets of values too;
  // a second would run each action twice.
  if (_listening) return;
  _listening = true;
  _dropdown->OnValueChanged += [this](int i) {
    // Changes are dropped while the widget is inactive, as is an index outside the values, such as
    // any index when the list is empty.
    if (!IsActiveAndEnabled() || i < 0 || i >= static_cast<int>(_values.size())) return;
    if (auto& action = _values[static_cast<size_t>(i)].second) action();
  };
}

void AbstractLabel::RefreshLabel() {
  if (_label) _label->SetText(GetString());
}

void DebugLabel::SetTitle(const std::string& title) {
  _title = title;
  RefreshLabel();
}

void DebugLabel::SetText(const std::string& text) {
  _text = text;
  RefreshLabel();
}

// Title "Level" and text "3" give "Level: 3"; without a title the text stands alone, with no
// colon.
std::string DebugLabel::GetString() const { return _title.empty() ? _text : _title + ": " + _text; }

void DebugSeparatorLabel::SetTitle(const std::string& title) {
  _title = title;
  RefreshLabel();
}

// Centres the title in the separator line while keeping the line's length; an empty title gives
// the plain line.
std::string DebugSeparatorLabel::Format(const std::string& title) {
  std::string line = Separator;
  if (title.empty()) return line;
  const std::string padded = "  " + title + "  ";
  // A title too long for the line replaces it whole rather than running off its end.
  if (padded.size() >= line.size()) return padded;
  // Cuts as many characters as the padded title needs, then inserts it halfway along the rest. For
  // a line of 20 and the title "Info", padded to 8, 12 remain and the title goes in at 6: 6 + 8 +
  // 6 = 20. An odd remainder leaves the extra character on the right.
  line.erase(0, padded.size());
  line.insert(line.size() / 2, padded);
  return line;
}

}  // namespace Common::Debug
