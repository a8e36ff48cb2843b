// The parent's age field: at most two digits, no leading zero before a second digit.
#pragma once
#include "ui/textinput/TextLabelInput.h"

namespace Common::Ui {

class TextLabelAgeInput : public TextLabelInput {
 public:
  static constexpr size_t kMaxDigits = 2;

  std::string FilterText(const std::string& text) override;
};

}  // namespace Common::Ui
