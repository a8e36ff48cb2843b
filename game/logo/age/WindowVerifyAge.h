// The age window with a digit pad: the parent picks the digits of the age, accept stores it for
// good, so the window does not come back in later runs.
#pragma once
#include "engine/core/GameObject.h"
#include "game/logo/AbstractLogoWindow.h"

class COPPA;

namespace Logo::DefaultScreens::Age {

class AgeInputView;
class AgeAcceptButton;

class WindowVerifyAge : public AbstractLogoWindow {
 public:
  engine::GameObject* _window = nullptr;
  AgeInputView* _ageInputView = nullptr;
  AgeAcceptButton* _ageAcceptButton = nullptr;

  void Inject(engine::di::Container& c) override;
  bool NeedToShow() const override;
  void Show() override;
  void Hide() override;
  // Stores the age of the view and ends the window.
  void Compete();

 private:
  void ValueChanged();
  void StopListening();

  COPPA* _coppa = nullptr;
  engine::Ref<AgeInputView> _listened;  // the view may go first
};

}  // namespace Logo::DefaultScreens::Age
