// Picks one button of a list by index; the picked button shows its activated look and the rest
// their deactivated one.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/radio/RadioButton.h"

namespace Common::Ui {

class RadioGroup : public engine::Component {
 public:
  engine::Event<> OnValueChanged;

  // Index of the button active at creation; afterwards the last index made active.
  int _value = 0;
  std::vector<engine::Ref<RadioButton>> _radioButtons;

  void Awake() override;

  // Activates the button at `value` without raising OnValueChanged; an index out of range
  // leaves none active and `Value` unchanged.
  void PickValue(int value);
  // Selects a button of this group, or none, and raises OnValueChanged; a button of another
  // group changes nothing.
  void PickRadioButton(RadioButton* radioButton);
  int Value() const { return _value; }
  RadioButton* GetCurrentButton() const { return _activeRadioButton.get(); }
  template <typename T>
  T* GetCurrentButton() const {
    return dynamic_cast<T*>(GetCurrentButton());
  }

 private:
  engine::Ref<RadioButton> _activeRadioButton;
};

}  // namespace Common::Ui
