// The digit age window's buttons: a digit of the pad, accept and reset (each showing an active or
// an inactive look and taking touches only while on), the change-age button (no behaviour of its
// own) and the pad's scroll controller (nothing to do).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/buttons/AbstractButton.h"

namespace Logo::DefaultScreens::Age {

class AgeInputView;
class WindowVerifyAge;

class AgeInputButton : public AbstractButton {
 public:
  AgeInputView* _ageInputView = nullptr;
  int _number = 0;

  void ButtonAction() override;
};

// Shows `active` and hides `inactive` when on, the reverse when off, and switches the collider.
void SetButtonLook(AbstractButton& button, engine::GameObject* active, engine::GameObject* inactive, bool state);

class AgeAcceptButton : public AbstractButton {
 public:
  WindowVerifyAge* _windowVerifyAge = nullptr;
  engine::GameObject* _active = nullptr;
  engine::GameObject* _inactive = nullptr;

  void SetState(bool state) { SetButtonLook(*this, _active, _inactive, state); }
  void ButtonAction() override;
};

// While enabled it follows the value: on when there is something to reset.
class AgeResetButton : public AbstractButton {
 public:
  AgeInputView* _ageInputView = nullptr;
  engine::GameObject* _active = nullptr;
  engine::GameObject* _inactive = nullptr;

  void SetState(bool state) { SetButtonLook(*this, _active, _inactive, state); }
  void OnEnable() override;
  void OnDisable() override;
  void ButtonAction() override;

 private:
  void ValueChanged();
  engine::Ref<AgeInputView> _listened;  // the view may go first
};

class ButtonChangeAge : public AbstractButton {};

class AgeNumbersScrollController : public engine::Component {};

}  // namespace Logo::DefaultScreens::Age
