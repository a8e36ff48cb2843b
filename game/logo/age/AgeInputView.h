// The digit age window's value: at most two digits picked one by one, no leading zero before a
// second digit; shown in its label and announced on every change.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/text/TextLabel.h"

namespace Logo::DefaultScreens::Age {

class AgeInputView : public engine::Component {
 public:
  static constexpr size_t kMaxDigits = 2;

  engine::Event<> OnValueChanged;
  engine::TextLabel* _valueLabel = nullptr;

  bool IsEmpty() const { return _value.empty(); }
  // The value as a number; 0 while empty.
  int Value() const;
  const std::string& Text() const { return _value; }

  void PickNumber(int number);
  void SetValue(const std::string& value);
  void Reset() { SetValue(""); }

 private:
  std::string _value;
};

}  // namespace Logo::DefaultScreens::Age
