/*
 * Turns a press into an opened page through a chain of callbacks. Inject gathers the services and
 * Awake records the caption colour; ButtonAction then asks the parental gate, whose callback
 * starts the connectivity check, whose success callback reaches InternetSuccesses and the opener.
 * A missing gate, check or opener ends the chain with a logged error.
 */
#include "ui/urls/AbstractOpenUrlButton.h"

#include "app/parental/IParentalControl.h"
#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/text/TextLabel.h"
#include "ui/popups/PopupManager.h"

namespace Common::Network::Urls {

void AbstractOpenUrlButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _internetConnection = c.TryResolve<Common::Connectivity::IInternetConnection>();
  _popupManager = c.TryResolve<PopupManager>();
  _parentalControl = c.TryResolve<ParentalControl::IParentalControl>();
  _urlOpener = c.TryResolve<engine::IUrlOpener>();
}

void AbstractOpenUrlButton::Awake() {
  AbstractButton::Awake();
  // Released restores this colour; without a caption it stays white.
  if (_tmp) _startColor = _tmp->color();
}

// For example, (0.2, 0.5, 1) becomes (0.8, 0.5, 0); a 0.5 channel doesn't change.
engine::Color AbstractOpenUrlButton::_clickedColor() const {
  return {1 - _startColor.r, 1 - _startColor.g, 1 - _startColor.b, 1};
}

void AbstractOpenUrlButton::ButtonAction() {
  if (_tmp) _tmp->SetColor(_clickedColor());
  // Nothing leaves the app without an adult's answer.
  if (!_parentalControl) {
    engine::Log::Error("AbstractOpenUrlButton: no parental gate; " + _transitionUrl() + " is not opened");
    return;
  }
  // Both stages capture this reference instead of a raw pointer, and each tests get() again
  // because the button can vanish between them.
  engine::Ref<AbstractOpenUrlButton> self(this);
  // The gate may run this after the button is gone (its popup closed meanwhile).
  _parentalControl->ControlTransition(
      [self] {
        AbstractOpenUrlButton* b = self.get();
        if (!b) return;
        if (!b->_internetConnection) {
          engine::Log::Error("AbstractOpenUrlButton: no connectivity check; " + b->_transitionUrl() + " is not opened");
          return;
        }
        b->_internetConnection->CheckConnection(
            [self] {
              if (auto* live = self.get()) live->InternetSuccesses();
            },
            [self] {
              if (auto* live = self.get()) live->InternetFailed();
            },
            b->_lostInternetMessage);
      },
      ParentalControl::ParentalControlShowMode::Zlk);
}

void AbstractOpenUrlButton::Released() {
  if (_tmp) _tmp->SetColor(_startColor);
}

void AbstractOpenUrlButton::InternetSuccesses() {
  // Read only now, so a URL changed during the checks is the one opened.
  const std::string url = _transitionUrl();
  if (!_urlOpener) {
    engine::Log::Error("AbstractOpenUrlButton: no URL opener; " + url + " is not opened");
    return;
  }
  _urlOpener->Open(url);
}

}  // namespace Common::Network::Urls
