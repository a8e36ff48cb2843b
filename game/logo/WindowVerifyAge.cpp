/*
 * Takes an age as text, keeps it as a number and stores it on accept. Each text change is parsed
 * and sent through SetAge, which updates the number, the button, the field and the keyboard text
 * together. Complete stops listening, stores the age and ends the window, in that order.
 */
#include "game/logo/WindowVerifyAge.h"

#include <charconv>

#include "app/age/COPPA.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "ui/sprites/UniversalSprite.h"
#include "ui/textinput/AbstactTextInputListener.h"
#include "ui/textinput/ITextInput.h"

namespace Logo::DefaultScreens {
namespace {
// The whole text is one decimal 32-bit integer: no spaces, no sign but a leading minus.
bool ParseWholeInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first character that does not fit, so "12a" reads 12 but leaves ptr short
  // of the end and is refused. Empty text and numbers too large for an int fail through ec.
  return ec == std::errc() && ptr == end;
}
}  // namespace

void WindowVerifyAge::Inject(engine::di::Container& c) {
  AbstractLogoWindow::Inject(c);
  _textInput = c.TryResolve<Common::Ui::ITextInput>();
  _coppa = c.TryResolve<COPPA>();
  if (!_coppa) engine::Log::Error("WindowVerifyAge: no age store; the window is never shown");
}

void WindowVerifyAge::Awake() {
  if (_window) _window->SetActive(false);
  if (_buttonAcceptAge) _buttonAcceptAge->SetState(false);
  SetAge(0, "");
}

void WindowVerifyAge::OnDestroy() { StopListening(); }

bool WindowVerifyAge::NeedToShow() const { return _coppa && !_coppa->AgeExists(); }

void WindowVerifyAge::SetAge(int age, const std::string& text) {
  _ageValue = age;
  // The button follows the text and not the number, since a typed 0 and a cleared field both leave
  // _ageValue at 0.
  if (_buttonAcceptAge) _buttonAcceptAge->SetState(!text.empty());
  if (_textListener) _textListener->Text(text);
  if (_textInput) _textInput->SetText(text);
}

void WindowVerifyAge::Show() {
  if (_window) _window->SetActive(true);
  if (!_textListener) {
    engine::Log::Error("WindowVerifyAge: no text field; the age cannot be typed");
    return;
  }
  // A second Show must not add a second handler.
  if (!_listened) {
    _listened = _textListener;
    _textListener->OnTextChanged.Add([this](const std::string& text) { TextChanged(text); }, this);
  }
  _textListener->Activate();
}

void WindowVerifyAge::TextChanged(const std::string& text) {
  int value = 0;
  // The number is written back as text, so "007" turns into "7".
  if (ParseWholeInt(text, value)) SetAge(value, std::to_string(value));
  else SetAge(0, "");
}

void WindowVerifyAge::StopListening() {
  if (auto* field = _listened.get()) field->OnTextChanged.RemoveOwner(this);
  _listened = {};
}

void WindowVerifyAge::Complete() {
  // Comes first, so that a text change raised while the input closes cannot alter the age about to
  // be stored.
  StopListening();
  if (_textInput) _textInput->StopInput();
  // Stored before End, because End can make the controller test the next windows, and a later age
  // window has to find the age there.
  if (_coppa) _coppa->SetAge(_ageValue);
  End();
}

void WindowVerifyAge::Hide() {
  if (_window) _window->SetActive(false);
}

void ButtonAcceptAge::SetState(bool enabled) {
  // Touch and look change together: alpha 1.0 when enabled, 0.5 when not.
  SetColliderState(enabled);
  if (_sprite) _sprite->SetAlpha(enabled ? 1.0f : kDisabledAlpha, 0);
}

void ButtonAcceptAge::ButtonAction() {
  if (!_window) {
    engine::Log::Error("ButtonAcceptAge: no age window to complete");
    return;
  }
  _window->Complete();
}

}  // namespace Logo::DefaultScreens
