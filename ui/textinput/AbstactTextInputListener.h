// A text field: a button whose tap makes it the text input service's current field and opens the
// keyboard; the keyboard's text comes back through the field's filter.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "ui/buttons/AbstractButton.h"

namespace Common::Ui {

class ITextInput;

class AbstactTextInputListener : public AbstractButton {
 public:
  engine::Event<std::string> OnTextChanged;
  engine::Event<> OnFocusEnable;
  engine::Event<> OnFocusDisable;

  // Set where the field is built.
  engine::TouchScreenKeyboardType _touchScreenKeyboardType = engine::TouchScreenKeyboardType::Default;
  // Shown while the text is empty; optional.
  engine::GameObject* _emptyDisplayText = nullptr;

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const std::string& Text() const { return _text; }
  // Sets the text through the filter; the service always gets the filtered text, the field shows
  // and announces only a change.
  void Text(const std::string& value);
  bool Activated() const { return _activated; }

  // Takes input (what a tap does).
  void Activate();
  // Stops listening to the service's text.
  void Deactivate();

  void ButtonAction() override { Activate(); }
  virtual std::string FilterText(const std::string& text) { return text; }
  // Shows the text.
  virtual void SetText(const std::string& text) = 0;

 protected:
  ITextInput* _textInput = nullptr;
  bool _activated = false;
  std::string _text;

 private:
  void ActivateHandler(AbstactTextInputListener* field);
  void DeactivateHandler(AbstactTextInputListener* field);
  void InputHandler(const std::string& text) { Text(text); }
  void Subscribe();
  void Unsubscribe();

  bool _subscribed = false;
};

}  // namespace Common::Ui
