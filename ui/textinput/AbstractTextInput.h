// The service core: which field is current and what text the service holds. Platforms add the
// keyboard.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "ui/textinput/AbstactTextInputListener.h"
#include "ui/textinput/ITextInput.h"

namespace Common::Ui {

class AbstractTextInput : public ITextInput {
 public:
  void Tick() override = 0;
  void StartInput(AbstactTextInputListener* textInputListener, const std::string& startText,
                  engine::TouchScreenKeyboardType touchScreenKeyboardType) override;
  void StopInput() override;
  void SetText(const std::string& text) override;
  void ReleaseInputListener(AbstactTextInputListener* textInputListener) override;

  // The current field, or none (also none once it was destroyed).
  AbstactTextInputListener* CurrentInputListener() const { return _currentTextInputListener.get(); }
  const std::string& Text() const { return _text; }

 protected:
  void ActivateInputListener(AbstactTextInputListener* textInputListener);
  void DeactivateInputListener();
  void InputEvent(const std::string& text) { OnInput.Invoke(text); }

  std::string _text;
  // Weak: a destroyed field reads as none.
  engine::Ref<AbstactTextInputListener> _currentTextInputListener;
};

}  // namespace Common::Ui
