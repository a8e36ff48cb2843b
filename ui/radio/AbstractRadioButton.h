// A button that carries a value of type T; its radio group marks the one whose value is selected.
#pragma once
#include "engine/core/Event.h"
#include "ui/buttons/AbstractButton.h"

namespace Common::Ui {

template <typename T>
class AbstractRadioButton : public AbstractButton {
 public:
  engine::Event<AbstractRadioButton<T>*> OnClick;

  T _id{};

  const T& Id() const { return _id; }

  void ButtonAction() override { OnClick.Invoke(this); }
  // True shows the selected look.
  virtual void SetState(bool state) = 0;
};

}  // namespace Common::Ui
