/*
 * Keeps the current field and the service's text, and turns a change of field into events.
 * Starting input raises OnDeactivate for the old field before OnActivate for the new one. Stopping
 * raises OnDeactivate while the field is still recorded, then clears it.
 */
#include "ui/textinput/AbstractTextInput.h"

namespace Common::Ui {

void AbstractTextInput::StartInput(AbstactTextInputListener* textInputListener, const std::string& startText,
                                   engine::TouchScreenKeyboardType) {
  ActivateInputListener(textInputListener);
  _text = startText;
}

void AbstractTextInput::ActivateInputListener(AbstactTextInputListener* textInputListener) {
  if (AbstactTextInputListener* old = CurrentInputListener()) OnDeactivate.Invoke(old);
  // With none, the old field stays recorded as current.
  if (!textInputListener) return;
  _currentTextInputListener = textInputListener;
  OnActivate.Invoke(textInputListener);
}

void AbstractTextInput::DeactivateInputListener() {
  if (AbstactTextInputListener* current = CurrentInputListener()) OnDeactivate.Invoke(current);
}

void AbstractTextInput::StopInput() {
  DeactivateInputListener();
  _currentTextInputListener = nullptr;
}

void AbstractTextInput::SetText(const std::string& text) { _text = text; }

void AbstractTextInput::ReleaseInputListener(AbstactTextInputListener* textInputListener) {
  if (!textInputListener || CurrentInputListener() != textInputListener) return;
  // The qualified call skips virtual dispatch, so a subclass's StopInput does not run from here.
  AbstractTextInput::StopInput();
}

}  // namespace Common::Ui
