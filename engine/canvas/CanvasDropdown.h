// A drop-down list: a button showing the chosen option's text; a click opens the options in a list
// over everything else on its canvas, and picking one closes the list, makes it the value and, when
// the value changed, raises OnValueChanged. A tap beside the list closes it without a change.
#pragma once
#include <string>
#include <vector>

#include "engine/canvas/CanvasRect.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class TextLabel;

class CanvasDropdown : public Component {
 public:
  static constexpr float kDefaultFontSize = 40;

  Event<int> OnValueChanged;

  Color background{0.93f, 0.93f, 0.95f, 1};
  Color listBackground{0.82f, 0.84f, 0.88f, 1};
  Color textColor{0.1f, 0.1f, 0.12f, 1};
  float fontSize = kDefaultFontSize;

  // A drop-down under `parent` with its caption; place it with the returned object's CanvasRect.
  static CanvasDropdown* Create(const std::string& name, CanvasRect* parent);

  const std::vector<std::string>& options() const { return options_; }
  void AddOption(const std::string& text);
  void ClearOptions();
  int value() const { return value_; }
  // Out of range values are clamped (no options: 0); `notify` raises OnValueChanged on a change.
  void SetValue(int value, bool notify = true);
  const std::string& captionText() const;

  bool isOpen() const;
  void Open();
  void Close();
  // What a tap on option `index` of the open list does.
  void Pick(int index);

  void Awake() override;
  void OnDisable() override { Close(); }
  void OnDestroy() override { Close(); }

 private:
  void RefreshCaption();
  std::vector<std::string> options_;
  int value_ = 0;
  TextLabel* caption_ = nullptr;
  Ref<CanvasRect> list_;  // the open list, under the canvas's root
};

}  // namespace engine
