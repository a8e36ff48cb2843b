// Text input through the phone's on-screen keyboard: a field's tap opens it, each frame its text
// flows to the current field, and a keyboard the user closed takes the field's input away.
#pragma once
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "ui/textinput/AbstractTextInput.h"

namespace Common::Ui {

class MobileTextInput : public AbstractTextInput {
 public:
  using Interfaces = engine::di::Types<ITextInput, engine::di::ITickable>;

  void Tick() override;
  void StartInput(AbstactTextInputListener* textInputListener, const std::string& startText,
                  engine::TouchScreenKeyboardType touchScreenKeyboardType) override;
  void StopInput() override;
  void SetText(const std::string& text) override;
  void ReleaseInputListener(AbstactTextInputListener* textInputListener) override;

  // A keyboard exists and is open.
  bool KeyboardState() const { return _keyboard && _keyboard->active(); }

 private:
  std::shared_ptr<engine::TouchScreenKeyboard> _keyboard;
  bool _cachedKeyboardState = false;
};

}  // namespace Common::Ui
