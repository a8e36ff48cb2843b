#include "ui/textinput/MobileTextInput.h"

#include "engine/core/Log.h"

namespace Common::Ui {

void MobileTextInput::StartInput(AbstactTextInputListener* textInputListener, const std::string& startText,
                                 engine::TouchScreenKeyboardType touchScreenKeyboardType) {
  if (!engine::TouchScreenKeyboard::isSupported()) {
    engine::Log::Warning("text input: no on-screen keyboard on this platform; the field gets no text");
    return;
  }
  // A field tapped while a keyboard is up takes it over: it becomes current and a keyboard opens
  // with its text, so what is typed next never lands in two fields.
  AbstractTextInput::StartInput(textInputListener, startText, touchScreenKeyboardType);
  _keyboard = engine::TouchScreenKeyboard::Open(startText, touchScreenKeyboardType, false, false, false);
}

void MobileTextInput::StopInput() {
  if (!KeyboardState()) return;
  _keyboard->SetActive(false);
  AbstractTextInput::StopInput();
}

void MobileTextInput::SetText(const std::string& text) {
  _text = text;
  if (KeyboardState()) _keyboard->SetText(text);
}

void MobileTextInput::ReleaseInputListener(AbstactTextInputListener* textInputListener) {
  if (!textInputListener || CurrentInputListener() != textInputListener) return;
  if (KeyboardState()) _keyboard->SetActive(false);
  AbstractTextInput::StopInput();
}

void MobileTextInput::Tick() {
  if (!CurrentInputListener()) return;
  if (KeyboardState() && _keyboard->text() != _text) {
    _text = _keyboard->text();
    InputEvent(_text);
  }
  bool state = KeyboardState();
  if (state == _cachedKeyboardState) return;
  _cachedKeyboardState = state;
  // Closed by the user: the field loses input; the handle stays until a new keyboard opens.
  if (!state) AbstractTextInput::StopInput();
}

}  // namespace Common::Ui
