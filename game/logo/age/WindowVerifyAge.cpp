/*
 * Shows the age window while the store holds no age, and lets accept be pressed only while the
 * view holds digits. Show subscribes to the view, Hide unsubscribes, and Compete saves the number
 * and then ends the window.
 */
#include "game/logo/age/WindowVerifyAge.h"

#include "app/age/COPPA.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/logo/age/AgeButtons.h"
#include "game/logo/age/AgeInputView.h"

namespace Logo::DefaultScreens::Age {

void WindowVerifyAge::Inject(engine::di::Container& c) {
  AbstractLogoWindow::Inject(c);
  _coppa = c.TryResolve<COPPA>();
  if (!_coppa) engine::Log::Error("Age::WindowVerifyAge: no age store; the window is never shown");
}

bool WindowVerifyAge::NeedToShow() const { return _coppa && !_coppa->AgeExists(); }

void WindowVerifyAge::Show() {
  // A set _listened means the handler is already on the view, so a second Show without a Hide does
  // not add it twice.
  if (_ageInputView && !_listened) {
    _listened = _ageInputView;
    _ageInputView->OnValueChanged.Add([this] { ValueChanged(); }, this);
  }
  // Accept starts as the value says, not as it was built: an empty value cannot be accepted.
  ValueChanged();
  if (_window) _window->SetActive(true);
}

void WindowVerifyAge::Hide() {
  StopListening();
  if (_window) _window->SetActive(false);
}

void WindowVerifyAge::ValueChanged() {
  if (_ageAcceptButton) _ageAcceptButton->SetState(_ageInputView && !_ageInputView->IsEmpty());
}

void WindowVerifyAge::StopListening() {
  if (auto* view = _listened.get()) view->OnValueChanged.RemoveOwner(this);
  _listened = {};
}

void WindowVerifyAge::Compete() {
  if (!_ageInputView) {
    engine::Log::Error("Age::WindowVerifyAge: no age view; nothing to store");
  } else if (_coppa) {
    _coppa->SetAge(_ageInputView->Value());
  }
  // Runs even when nothing could be stored, so a missing view does not keep the window from
  // ending.
  End();
}

}  // namespace Logo::DefaultScreens::Age
