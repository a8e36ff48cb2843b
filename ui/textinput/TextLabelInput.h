// A text field shown by a text label.
#pragma once
#include "engine/text/TextLabel.h"
#include "ui/textinput/AbstactTextInputListener.h"

namespace Common::Ui {

class TextLabelInput : public AbstactTextInputListener {
 public:
  // Set where the field is built.
  engine::TextLabel* _inputField = nullptr;

  void SetText(const std::string& text) override;
};

}  // namespace Common::Ui
