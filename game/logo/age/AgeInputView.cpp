/*
 * Builds the age as text and passes each change through SetValue, which stores it before the label
 * and the listeners are told.
 */
#include "game/logo/age/AgeInputView.h"

#include <charconv>

#include "engine/core/Log.h"

namespace Logo::DefaultScreens::Age {

int AgeInputView::Value() const {
  int value = 0;
  const char* end = _value.data() + _value.size();
  auto [ptr, ec] = std::from_chars(_value.data(), end, value);
  // Empty text makes from_chars report an error and so reads as 0.
  return ec == std::errc() && ptr == end ? value : 0;
}

void AgeInputView::PickNumber(int number) {
  if (number < 0 || number > 9) {
    engine::Log::Warning("AgeInputView: " + std::to_string(number) + " is not one digit; ignored");
    return;
  }
  if (_value.size() >= kMaxDigits) return;
  std::string value = _value + std::to_string(number);
  // With "0" held, picking 7 makes "07", which is cut to "7"; picking 0 again leaves "0".
  if (value.size() == kMaxDigits && value.front() == '0') value.erase(0, 1);
  SetValue(value);
}

void AgeInputView::SetValue(const std::string& value) {
  _value = value;
  if (_valueLabel) _valueLabel->SetText(value);
  OnValueChanged.Invoke();
}

}  // namespace Logo::DefaultScreens::Age
