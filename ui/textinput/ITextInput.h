// The app's one text input service: at most one field is its current field, which the platform's
// keyboard types into. Ticked every frame to poll the keyboard.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/di/Interfaces.h"
#include "engine/input/TouchScreenKeyboard.h"

namespace Common::Ui {

class AbstactTextInputListener;

class ITextInput : public engine::di::ITickable {
 public:
  // The whole current text, whenever the keyboard changed it.
  engine::Event<std::string> OnInput;
  // The field that became current.
  engine::Event<AbstactTextInputListener*> OnActivate;
  // The field that lost input.
  engine::Event<AbstactTextInputListener*> OnDeactivate;

  // Makes `textInputListener` current with `startText` and opens the keyboard.
  virtual void StartInput(AbstactTextInputListener* textInputListener, const std::string& startText,
                          engine::TouchScreenKeyboardType touchScreenKeyboardType) = 0;
  // Closes the keyboard and deactivates the current field.
  virtual void StopInput() = 0;
  // Replaces the service's text, and the open keyboard's.
  virtual void SetText(const std::string& text) = 0;
  // A field that is disabled or destroyed: when it is current it stops being so and its keyboard
  // closes, so nothing is left pointing at it.
  virtual void ReleaseInputListener(AbstactTextInputListener* textInputListener) = 0;
};

}  // namespace Common::Ui
