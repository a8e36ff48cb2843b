/*
 * Asks for consent on a window of three pages, each a list of objects switched on and off
 * together. Awake hides the window with its start page ready; an answer swaps the page and goes to
 * the consent provider. Answering does not end the window: that takes a separate call to End.
 */
#include "game/logo/WindowAskForConsent.h"

#include "app/consent/IAskForConsent.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace Logo::DefaultScreens {
namespace {
// Empty slots in a list are passed over.
void SetAll(const std::vector<engine::GameObject*>& objects, bool active) {
  for (engine::GameObject* go : objects)
    if (go) go->SetActive(active);
}
}  // namespace

void WindowAskForConsent::Inject(engine::di::Container& c) {
  AbstractLogoWindow::Inject(c);
  _askForConsent = c.TryResolve<Advertisment::IAskForConsent>();
  if (!_askForConsent) engine::Log::Error("WindowAskForConsent: no consent provider; the window is never shown");
}

void WindowAskForConsent::Awake() {
  if (_window) _window->SetActive(false);
  SetAll(_agreePageObjs, false);
  SetAll(_disagreePageObjs, false);
  // Only the window object is switched by Show, so the start page has to be active beforehand.
  SetAll(_startPageObjs, true);
}

bool WindowAskForConsent::NeedToShow() const { return _askForConsent && !_askForConsent->ConsentExists(); }

void WindowAskForConsent::Show() {
  if (_window) _window->SetActive(true);
}

void WindowAskForConsent::Hide() {
  if (_window) _window->SetActive(false);
}

void WindowAskForConsent::ConsentGetResult(bool result) {
  SetAll(_startPageObjs, false);
  // Exactly one answer page is turned on: false gives the disagree page, true the agree page.
  SetAll(_disagreePageObjs, !result);
  SetAll(_agreePageObjs, result);
  if (_askForConsent) _askForConsent->SetConsentResult(result);
}

void ButtonConsentResult::ButtonAction() {
  if (!_windowAskForConsent) {
    engine::Log::Error("ButtonConsentResult: no consent window to answer");
    return;
  }
  _windowAskForConsent->ConsentGetResult(_result);
}

}  // namespace Logo::DefaultScreens
