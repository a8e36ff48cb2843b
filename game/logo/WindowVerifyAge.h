// The age window the parent types into: the on-screen keyboard opens with it, a text that is a
// whole number shows as that number and allows accepting, any other text clears the field. The
// accepted age is stored for good, so the window does not come back in later runs.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/logo/AbstractLogoWindow.h"
#include "ui/buttons/AbstractButton.h"

class COPPA;
class UniversalSprite;
namespace Common::Ui {
class AbstactTextInputListener;
class ITextInput;
}  // namespace Common::Ui

namespace Logo::DefaultScreens {

class ButtonAcceptAge;

class WindowVerifyAge : public AbstractLogoWindow {
 public:
  engine::GameObject* _window = nullptr;
  Common::Ui::AbstactTextInputListener* _textListener = nullptr;
  ButtonAcceptAge* _buttonAcceptAge = nullptr;

  void Inject(engine::di::Container& c) override;
  void Awake() override;
  void OnDestroy() override;
  bool NeedToShow() const override;
  void Show() override;
  void Hide() override;

  void SetAge(int age, const std::string& text);
  void Complete();
  int AgeValue() const { return _ageValue; }

 private:
  void TextChanged(const std::string& text);
  void StopListening();

  Common::Ui::ITextInput* _textInput = nullptr;
  COPPA* _coppa = nullptr;
  int _ageValue = 0;
  engine::Ref<Common::Ui::AbstactTextInputListener> _listened;  // the field may go first
};

// The text age window's accept button: takes touches only while enabled, and shows it by its
// sprite's alpha, at once.
class ButtonAcceptAge : public AbstractButton {
 public:
  static constexpr float kDisabledAlpha = 0.5f;

  WindowVerifyAge* _window = nullptr;
  UniversalSprite* _sprite = nullptr;

  void SetState(bool enabled);
  void ButtonAction() override;
};

}  // namespace Logo::DefaultScreens
