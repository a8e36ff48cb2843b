// Builds the panel's widgets on the canvas, all in one look: rows as wide as their list, a label
// row, a separator row, a button, a module button and a drop-down.
#pragma once
#include <string>

#include "engine/core/Color.h"

namespace engine {
class CanvasRect;
class TextLabel;
}  // namespace engine

namespace Common::Debug {

class DebugBaseButton;
class DebugBaseDropDown;
class DebugLabel;
class DebugModuleButton;
class DebugSeparatorLabel;

class DebugFactory {
 public:
  static constexpr float kRowHeight = 96;
  static constexpr float kFontSize = 40;
  static constexpr engine::Color kTextColor{0.12f, 0.13f, 0.16f, 1};
  static constexpr engine::Color kButtonColor{1, 1, 1, 1};
  static constexpr engine::Color kSeparatorColor{0.35f, 0.4f, 0.5f, 1};

  DebugLabel* CreateLabel(engine::CanvasRect* parent, const std::string& title, const std::string& text);
  DebugSeparatorLabel* CreateSeparator(engine::CanvasRect* parent, const std::string& title);
  DebugModuleButton* CreateModuleButton(engine::CanvasRect* parent);
  DebugBaseButton* CreateBaseButton(engine::CanvasRect* parent);
  DebugBaseDropDown* CreateBaseDropDown(engine::CanvasRect* parent);

  // A text on its own canvas object, filling `rect`; shared by the panel's pieces.
  static engine::TextLabel* AddText(engine::CanvasRect* rect, float fontSize = kFontSize,
                                    engine::Color color = kTextColor);
  // A row of the panel's lists: full width, kRowHeight tall, hung from the top.
  static engine::CanvasRect* Row(const std::string& name, engine::CanvasRect* parent, float height = kRowHeight);
};

}  // namespace Common::Debug
