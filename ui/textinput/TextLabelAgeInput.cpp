#include "ui/textinput/TextLabelAgeInput.h"

namespace Common::Ui {

std::string TextLabelAgeInput::FilterText(const std::string& text) {
  std::string digits;
  // Bytes of other scripts' characters are never ASCII digits, so this reads UTF-8 safely.
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  // One leading zero only: "007" keeps "07".
  if (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
  if (digits.size() > kMaxDigits) digits.resize(kMaxDigits);
  return digits;
}

}  // namespace Common::Ui
