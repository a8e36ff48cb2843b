/*
 * Ties a field to the shared text input service. Activate starts input, and the service's events
 * then tell the subscribed fields when another one takes over or input stops. Typed text comes
 * back through OnInput to Text, which filters it, hands it back to the service and announces a
 * change.
 */
#include "ui/textinput/AbstactTextInputListener.h"

#include "engine/core/Log.h"
#include "ui/textinput/ITextInput.h"

namespace Common::Ui {

void AbstactTextInputListener::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _textInput = c.TryResolve<ITextInput>();
  if (!_textInput)
    engine::Log::Error("text field '" + gameObject()->name() + "': no text input service; it takes no text");
  // Injected after it was enabled: it listens from now on.
  if (IsActiveAndEnabled()) Subscribe();
}

void AbstactTextInputListener::Subscribe() {
  // Inject and OnEnable both come here, in either order; the flag keeps the handlers from being
  // added twice.
  if (!_textInput || _subscribed) return;
  _subscribed = true;
  _textInput->OnActivate.Add([this](AbstactTextInputListener* f) { ActivateHandler(f); }, this);
  _textInput->OnDeactivate.Add([this](AbstactTextInputListener* f) { DeactivateHandler(f); }, this);
}

void AbstactTextInputListener::Unsubscribe() {
  if (!_textInput || !_subscribed) return;
  _subscribed = false;
  _textInput->OnActivate.RemoveOwner(this);
  _textInput->OnDeactivate.RemoveOwner(this);
}

void AbstactTextInputListener::OnEnable() {
  AbstractButton::OnEnable();
  Subscribe();
}

void AbstactTextInputListener::OnDisable() {
  AbstractButton::OnDisable();
  Unsubscribe();
  // Already unsubscribed, the field no longer hears the OnDeactivate that its release raises, so
  // it has to deactivate itself.
  Deactivate();
  // A field that goes away stops being the current one, so the service never points at it.
  if (_textInput) _textInput->ReleaseInputListener(this);
}

void AbstactTextInputListener::OnDestroy() {
  if (_textInput) _textInput->ReleaseInputListener(this);
}

void AbstactTextInputListener::Activate() {
  if (_activated) return;
  _activated = true;
  if (_textInput) _textInput->OnInput.Add([this](const std::string& t) { InputHandler(t); }, this);
  OnFocusEnable.Invoke();
  if (_textInput) _textInput->StartInput(this, _text, _touchScreenKeyboardType);
}

void AbstactTextInputListener::Deactivate() {
  if (!_activated) return;
  _activated = false;
  if (_textInput) _textInput->OnInput.RemoveOwner(this);
  OnFocusDisable.Invoke();
}

void AbstactTextInputListener::ActivateHandler(AbstactTextInputListener* field) {
  if (field != this) Deactivate();
}

void AbstactTextInputListener::DeactivateHandler(AbstactTextInputListener* field) {
  if (field == this) Deactivate();
}

void AbstactTextInputListener::Text(const std::string& value) {
  std::string filtered = FilterText(value);
  // Comes before the equality check because the service may hold characters the filter dropped: if
  // the field has "12" and a digits-only filter gets "12a", nothing changes here, yet the service
  // must go back to "12".
  if (_textInput) _textInput->SetText(filtered);
  if (filtered == _text) return;
  _text = filtered;
  if (_emptyDisplayText) _emptyDisplayText->SetActive(_text.empty());
  SetText(filtered);
  OnTextChanged.Invoke(filtered);
}

}  // namespace Common::Ui
