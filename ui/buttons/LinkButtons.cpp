/*
 * Opens web addresses from buttons through a chain of callbacks: the parental gate, then the
 * connectivity check, then the button's own action. The buttons share this chain through
 * LinkButtonServices, which each holds by value and fills in Inject, before it can handle a click.
 * A missing gate, check or opener logs an error and opens nothing, while a missing debug service
 * only sends the log line to the engine log instead.
 */
#include "ui/buttons/LinkButtons.h"

#include "app/debug/IDebugService.h"
#include "app/parental/IParentalControl.h"
#include "app/platform/AppPlatform.h"
#include "app/vantrel/ServicesIds.h"
#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"
#include "ui/popups/PopupManager.h"

void LinkButtonServices::Resolve(engine::di::Container& c) {
  internetConnection = c.TryResolve<Common::Connectivity::IInternetConnection>();
  parentalControl = c.TryResolve<ParentalControl::IParentalControl>();
  urlOpener = c.TryResolve<engine::IUrlOpener>();
  debugService = c.TryResolve<Common::IDebugService>();
}

// The name is kept as a bare pointer until the gate answers, so pass a string literal or other
// text that outlives the wait.
void LinkButtonServices::GatedTransition(const char* who, engine::Component* owner, std::function<void()> onSuccess,
                                         LostInternetMessage message) {
  if (!parentalControl) {
    engine::Log::Error(std::string(who) + ": no parental gate; nothing is opened");
    return;
  }
  // The gate may answer after the button is gone.
  engine::Ref<engine::Component> alive(owner);
  parentalControl->ControlTransition(
      [this, who, alive, onSuccess = std::move(onSuccess), message] {
        // These services live inside the button, so its survival is tested before a member is
        // read.
        if (!alive) return;
        if (!internetConnection) {
          engine::Log::Error(std::string(who) + ": no connectivity check; nothing is opened");
          return;
        }
        internetConnection->CheckConnection(
            [alive, onSuccess] {
              // Tested again in case the button goes away while the check runs, since onSuccess
              // uses the button itself.
              if (alive) onSuccess();
            },
            {}, message);
      },
      ParentalControl::ParentalControlShowMode::Zlk);
}

void LinkButtonServices::Open(const char* who, const std::string& url) {
  if (!urlOpener) {
    engine::Log::Error(std::string(who) + ": no URL opener; " + url + " is not opened");
    return;
  }
  urlOpener->Open(url);
}

void LinkButtonServices::Log(const std::string& line) {
  const engine::Color green{0, 1, 0, 1};
  if (debugService) {
    debugService->Log(line, green);
  } else {
    engine::Log::Info(line);
  }
}

void OpenUrlButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _popupManager = c.TryResolve<PopupManager>();
  _services.Resolve(c);
}

void OpenUrlButton::ButtonAction() {
  _services.GatedTransition(
      "OpenUrlButton", this, [this] { Transition(); }, LostInternetMessage::none);
}

void OpenUrlButton::Transition() { _services.Open("OpenUrlButton", _url); }

void PublisherButton::ButtonAction() {
  _services.GatedTransition(
      "PublisherButton", this,
      [this] {
        _services.Log(kLogLine);
        _services.Open("PublisherButton", Common::ServicesIds::PublucherURL());
      },
      LostInternetMessage::transition);
}

void AnotherAppsButton::ButtonAction() {
  _services.GatedTransition(
      "AnotherAppsButton", this,
      [this] {
        // Logged before the platform test, so the line appears even where no page opens.
        _services.Log(kLogLine);
        // Elsewhere than on a phone there is no store app to show the page.
        if (Common::AppPlatform::IsAndroid() || Common::AppPlatform::IsIos())
          _services.Open("AnotherAppsButton", Common::ServicesIds::PublucherURL());
      },
      LostInternetMessage::transition);
}
